#pragma once
// Checks a zip package of XML parts (xlsx, docx...) for parts cut short.
// libxlsxwriter ignores failed writes to its own temporary files, so on a
// full disk it can produce a package whose XML simply stops; this is how such
// output is caught before it replaces a good file.
#include <optional>
#include <string>

namespace spreadsheet::io {

// Why the package at path is not whole: it is not a readable zip, a part
// fails its checksum, or an .xml/.rels part ends before its root element
// closes. nullopt when every part is whole.
std::optional<std::string> FindIncompleteXmlPart(const std::string& path);

}  // namespace spreadsheet::io
