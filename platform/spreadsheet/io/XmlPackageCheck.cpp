#include "platform/spreadsheet/io/XmlPackageCheck.h"

#include <limits>
#include <string_view>

#include "platform/spreadsheet/io/ReadFailure.h"
#include "platform/spreadsheet/io/ZipArchive.h"

namespace spreadsheet::io {
namespace {

// The package is our own, just written: no cap stands for a hostile file.
constexpr uint64_t kNoCap = std::numeric_limits<uint64_t>::max();
const ReadLimits kOwnPackage{.maxPartBytes = kNoCap, .maxTotalBytes = kNoCap, .maxRatio = kNoCap};

// Enough of the start for the XML declaration and the root's start tag.
constexpr size_t kHeadBytes = 4096;
constexpr size_t kTailBytes = 256;

bool IsXmlPartName(std::string_view name) {
  return name.ends_with(".xml") || name.ends_with(".rels");
}

std::string_view TrimmedEnd(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r' ||
                           text.back() == '\t'))
    text.remove_suffix(1);
  return text;
}

// The root start tag, from '<' to its '>', past declarations and comments.
std::string_view RootStartTag(std::string_view head) {
  for (size_t open = head.find('<'); open != std::string_view::npos; open = head.find('<', open + 1)) {
    if (open + 1 < head.size() && (head[open + 1] == '?' || head[open + 1] == '!')) continue;
    const size_t close = head.find('>', open);
    if (close == std::string_view::npos) return {};
    return head.substr(open, close - open + 1);
  }
  return {};
}

bool ClosesRoot(std::string_view head, std::string_view tail) {
  const std::string_view start = RootStartTag(head);
  if (start.size() < 3) return false;
  if (start.ends_with("/>")) {
    // A self-closing root is the whole document: nothing may follow it.
    const size_t rootEnd = static_cast<size_t>(start.data() - head.data()) + start.size();
    return TrimmedEnd(head).size() == rootEnd;
  }
  const std::string_view name = start.substr(1, start.find_first_of(" \t\r\n>") - 1);
  return TrimmedEnd(tail).ends_with("</" + std::string(name) + ">");
}

// Reads the whole part, which also checks its CRC.
std::optional<std::string> CheckEntry(ZipArchive& archive, uint64_t index) {
  const std::string name = archive.EntryName(index);
  std::string head, tail;
  archive.ReadEntryInPieces(index, kNoCap, [&](std::string_view chunk) {
    if (head.size() < kHeadBytes) head.append(chunk.substr(0, kHeadBytes - head.size()));
    tail.append(chunk.substr(chunk.size() > kTailBytes ? chunk.size() - kTailBytes : 0));
    if (tail.size() > kTailBytes) tail.erase(0, tail.size() - kTailBytes);
  });
  if (IsXmlPartName(name) && !ClosesRoot(head, tail)) return name + " is cut short";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> FindIncompleteXmlPart(const std::string& path) {
  ZipArchive archive;
  try {
    archive.Open(path, kOwnPackage);
  } catch (const ReadFailure&) {
    return path + " is not a readable zip package";
  }
  try {
    for (uint64_t i = 0; i < archive.EntryCount(); ++i)
      if (auto problem = CheckEntry(archive, i)) return problem;
  } catch (const ReadFailure& failure) {
    return std::string(failure.what());
  }
  return std::nullopt;
}

}  // namespace spreadsheet::io
