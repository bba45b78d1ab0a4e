/*
 * Finds which zip entries the parts of an OOXML package refer to. ReadRelationships derives the
 * name of the .rels part, parses it and resolves each internal target to an entry name; callers
 * then pick from the list with FindRelationship or HasType.
 */
#include "platform/spreadsheet/io/OoxmlPackage.h"

#include "platform/spreadsheet/io/SafeXml.h"

namespace spreadsheet::io {
namespace {

// Keeps the final slash, so a file name can be appended directly: "xl/workbook.xml" gives "xl/",
// and a name without a folder gives "".
std::string FolderOf(const std::string& part) {
  const size_t slash = part.rfind('/');
  return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels".
std::string RelsPartOf(const std::string& part) {
  const size_t slash = part.rfind('/');
  const std::string file = slash == std::string::npos ? part : part.substr(slash + 1);
  return FolderOf(part) + "_rels/" + file + ".rels";
}

}  // namespace

std::string ResolvePartName(const std::string& sourcePart, const std::string& target) {
  const std::string joined = !target.empty() && target[0] == '/' ? target
                                                                  : FolderOf(sourcePart) + target;
  std::vector<std::string> segments;
  size_t start = 0;
  // A start equal to the size yields one last empty segment, which is dropped like those from
  // doubled slashes.
  while (start <= joined.size()) {
    size_t end = joined.find('/', start);
    if (end == std::string::npos) end = joined.size();
    const std::string segment = joined.substr(start, end - start);
    if (segment == "..") {
      // A ".." at the root is ignored. From "xl/workbook.xml", the target "../docProps/app.xml"
      // becomes "docProps/app.xml".
      if (!segments.empty()) segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    start = end + 1;
  }
  std::string name;
  for (const auto& segment : segments) name += (name.empty() ? "" : "/") + segment;
  return name;
}

// The result points into `rels`, so it is valid only while that vector lives unchanged. The first
// of duplicate ids wins.
const Relationship* FindRelationship(const std::vector<Relationship>& rels, const std::string& id) {
  for (const Relationship& rel : rels)
    if (rel.id == id) return &rel;
  return nullptr;
}

bool HasType(const Relationship& rel, const std::string& kind) {
  // The slash makes the whole last segment count: "sheet" does not match a type ending in
  // "/worksheet".
  const std::string suffix = "/" + kind;
  return rel.type.size() >= suffix.size() &&
         rel.type.compare(rel.type.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::vector<Relationship> ReadRelationships(ZipArchive& zip, const std::string& part,
                                            uint64_t cap) {
  const std::string relsPart = part.empty() ? "_rels/.rels" : RelsPartOf(part);
  std::vector<Relationship> result;
  if (!zip.Contains(relsPart)) return result;
  XmlDocument doc(zip.ReadEntry(relsPart, cap), relsPart);
  for (pugi::xml_node rel : doc.Root().children()) {
    if (!IsElement(rel, "Relationship")) continue;
    // External targets are not zip entries, so their ids are left out and a lookup of them gives
    // null.
    if (std::string_view(rel.attribute("TargetMode").value()) == "External") continue;
    result.push_back({rel.attribute("Id").value(), rel.attribute("Type").value(),
                      ResolvePartName(part, rel.attribute("Target").value())});
  }
  return result;
}

}  // namespace spreadsheet::io
