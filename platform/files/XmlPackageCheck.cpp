/*
 * Finds the first part of a zip package that cannot be read to its end, or whose XML stops before
 * the root element closes. findIncompleteXmlPart opens the archive and passes its entries in turn
 * to checkEntry, which reads through one while keeping just its first and last bytes. For XML
 * names, closesRoot then takes the root's name from the head and expects its end tag in the tail.
 * The result describes the problem, or is nullopt when none was found.
 */
#include "platform/files/XmlPackageCheck.h"

#include <zip.h>

#include <memory>
#include <string_view>

namespace files {
namespace {

// zip_discard frees the archive without writing anything and, unlike zip_close, cannot fail, which
// suits a destructor.
struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
  void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

// Enough of the start for the XML declaration and the root's start tag.
constexpr size_t kHeadBytes = 4096;
constexpr size_t kTailBytes = 256;

bool isXmlPartName(std::string_view name) {
  return name.ends_with(".xml") || name.ends_with(".rels");
}

std::string_view trimmedEnd(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r' ||
                           text.back() == '\t'))
    text.remove_suffix(1);
  return text;
}

// The root start tag, from '<' to its '>', past declarations and comments.
std::string_view rootStartTag(std::string_view head) {
  for (size_t open = head.find('<'); open != std::string_view::npos; open = head.find('<', open + 1)) {
    if (open + 1 < head.size() && (head[open + 1] == '?' || head[open + 1] == '!')) continue;
    const size_t close = head.find('>', open);
    if (close == std::string_view::npos) return {};
    return head.substr(open, close - open + 1);
  }
  return {};
}

bool closesRoot(std::string_view head, std::string_view tail) {
  const std::string_view start = rootStartTag(head);
  // Also covers the empty view given when the head holds no complete root tag.
  if (start.size() < 3) return false;
  if (start.ends_with("/>")) {
    // A self-closing root is the whole document: nothing may follow it.
    const size_t rootEnd = static_cast<size_t>(start.data() - head.data()) + start.size();
    return trimmedEnd(head).size() == rootEnd;
  }
  // The position found counts the opening bracket, so one is taken off: for a root named sheet
  // followed by a space it is 6, giving a length of 5.
  const std::string_view name = start.substr(1, start.find_first_of(" \t\r\n>") - 1);
  return trimmedEnd(tail).ends_with("</" + std::string(name) + ">");
}

// Reads the whole entry, which also makes libzip check its CRC.
std::optional<std::string> checkEntry(zip_t* archive, zip_uint64_t index) {
  const char* name = zip_get_name(archive, index, 0);
  if (!name) return std::string("unnamed part");
  Entry entry(zip_fopen_index(archive, index, 0));
  if (!entry) return std::string(name) + ": " + zip_strerror(archive);
  std::string head, tail;
  char buffer[65536];
  zip_int64_t got;
  while ((got = zip_fread(entry.get(), buffer, sizeof buffer)) > 0) {
    const std::string_view chunk(buffer, static_cast<size_t>(got));
    if (head.size() < kHeadBytes) head.append(chunk.substr(0, kHeadBytes - head.size()));
    // An end tag may be split between two reads, so the tail is carried over: 10 new bytes after a
    // full tail leave 246 old ones before them.
    tail.append(chunk.substr(chunk.size() > kTailBytes ? chunk.size() - kTailBytes : 0));
    if (tail.size() > kTailBytes) tail.erase(0, tail.size() - kTailBytes);
  }
  // A read failure counts for a part of any name; the end tag is looked for in XML parts alone.
  if (got < 0) return std::string(name) + ": " + zip_file_strerror(entry.get());
  if (isXmlPartName(name) && !closesRoot(head, tail)) return std::string(name) + " is cut short";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> findIncompleteXmlPart(const std::string& path) {
  int error = 0;
  Archive archive(zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (!archive) return path + " is not a readable zip package";
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i)
    if (auto problem = checkEntry(archive.get(), static_cast<zip_uint64_t>(i))) return problem;
  return std::nullopt;
}

}  // namespace files
