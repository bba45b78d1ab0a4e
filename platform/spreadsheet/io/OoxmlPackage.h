#pragma once
// The relationship graph of an OOXML package: which part a workbook's
// relationship id points at, so only named parts are ever opened.
#include <string>
#include <vector>

#include "platform/spreadsheet/io/ZipArchive.h"

namespace spreadsheet::io {

struct Relationship {
  std::string id;
  std::string type;    // full type URI
  std::string target;  // zip entry name, resolved against the source part
};

// Relationships of `part` ("" for the package itself) from its .rels part;
// empty when there is none. Throws ReadFailure on a malformed .rels part.
std::vector<Relationship> ReadRelationships(ZipArchive& zip, const std::string& part,
                                            uint64_t cap);
// `target` resolved against the folder of `sourcePart` ("/x" is absolute).
std::string ResolvePartName(const std::string& sourcePart, const std::string& target);
// Whether a relationship type URI ends with "/<kind>" (transitional or strict).
bool HasType(const Relationship& rel, const std::string& kind);
// The relationship of that id; null when there is none.
const Relationship* FindRelationship(const std::vector<Relationship>& rels, const std::string& id);

}  // namespace spreadsheet::io
