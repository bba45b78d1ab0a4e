/*
 * Builds the files the reader tests open and looks up the cells they check. The package functions
 * return lists of entry names and contents, which WriteZip turns into an archive on disk.
 * WithDeclaredSize then works on the bytes of a finished archive, so it comes after WriteZip. The
 * packages hold only a small set of parts, and text is put into their XML unescaped, so callers
 * must pass well-formed XML unless a broken file is what they want. Failures to build a file are
 * thrown as exceptions, not reported as test expectations.
 */
#include "TestFiles.h"

#include <zip.h>

#include <cstring>
#include <stdexcept>

namespace readers_test {

std::string Fixture(const std::string& name) { return std::string(PCMAC_FIXTURES) + "/io/" + name; }

void WriteZip(const std::string& path, const ZipEntries& entries, bool store) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) throw std::runtime_error("cannot create zip " + path);
  for (const auto& [name, data] : entries) {
    // The last argument, 0, leaves the buffer with the caller: libzip takes no copy and reads it
    // only in zip_close. The loop therefore binds by reference to `entries`, which outlives the
    // close; a copy made in each round would be gone by then.
    zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) throw std::runtime_error("cannot add " + name);
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                             store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
  }
  // Nothing is written to the path before this call, so errors in compressing or writing the data
  // appear here.
  if (zip_close(archive) != 0) throw std::runtime_error("cannot write zip " + path);
}

namespace {

// Zip numbers are stored low byte first: 18 00 reads as 24. The casts to unsigned char keep a byte
// above 0x7F from turning negative and spoiling the other half.
uint16_t Get16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                               static_cast<unsigned char>(b[at + 1]) << 8);
}

// Writes the low byte first, so 100 becomes 64 00 00 00. The string must already have four bytes
// at `at`.
void Put32(std::string& b, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string WithDeclaredSize(std::string bytes, const std::string& name, uint32_t size) {
  // Local headers keep the size at +22 and the name at +30; central ones at +24 and +46.
  const struct { const char* signature; size_t sizeAt, nameLengthAt, nameAt; } headers[] = {
      {"PK\x03\x04", 22, 26, 30}, {"PK\x01\x02", 24, 28, 46}};
  int patched = 0;
  // An entry's size stands in two places, the local header before its data and the central
  // directory at the end. Both are changed, so the two agree on the false size.
  for (const auto& header : headers) {
    for (size_t at = bytes.find(header.signature); at != std::string::npos;
         at = bytes.find(header.signature, at + 4)) {
      // The signature bytes can also turn up by chance inside compressed data. Near the end of the
      // file there may be no room for a header, and reading on would go out of bounds. `continue`
      // still moves the search on by four bytes.
      if (at + header.nameAt > bytes.size()) continue;
      const uint16_t length = Get16(bytes, at + header.nameLengthAt);
      if (bytes.compare(at + header.nameAt, length, name) != 0 || length != name.size()) continue;
      Put32(bytes, at + header.sizeAt, size);
      ++patched;
    }
  }
  // One local and one central header make 2. A misspelt name, or one that matches more than once,
  // throws here, so a test never runs on an archive that was not patched as intended.
  if (patched != 2) throw std::runtime_error("entry headers not found: " + name);
  return bytes;
}

// Sheet number n is tied together by its index: the workbook lists it with r:id "rIdn", and the
// relationship of that id points to worksheets/sheetn.xml. The first sheet is thus
// xl/worksheets/sheet1.xml, the name that tests patch, replace or remove.
ZipEntries XlsxPackage(const std::vector<std::pair<std::string, std::string>>& sheets,
                       const std::string& sharedItems) {
  const std::string ns = "http://schemas.openxmlformats.org/";
  const std::string relNs = ns + "officeDocument/2006/relationships";
  std::string list, rels;
  ZipEntries entries;
  for (size_t i = 0; i < sheets.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    list += "<sheet name=\"" + sheets[i].first + "\" sheetId=\"" + n + "\" r:id=\"rId" + n +
            "\"/>";
    rels += "<Relationship Id=\"rId" + n + "\" Type=\"" + relNs +
            "/worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
    entries.emplace_back("xl/worksheets/sheet" + n + ".xml",
                         "<worksheet xmlns=\"" + ns + "spreadsheetml/2006/main\"><sheetData>" +
                             sheets[i].second + "</sheetData></worksheet>");
  }
  // With no items both the part and its relationship are left out, so the workbook has no shared
  // strings at all.
  if (!sharedItems.empty()) {
    rels += "<Relationship Id=\"rIdS\" Type=\"" + relNs +
            "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
    entries.emplace_back("xl/sharedStrings.xml", "<sst xmlns=\"" + ns +
                                                     "spreadsheetml/2006/main\">" + sharedItems +
                                                     "</sst>");
  }
  const std::string relsOpen =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  entries.emplace_back("[Content_Types].xml", "<Types/>");
  entries.emplace_back("_rels/.rels", relsOpen + "<Relationship Id=\"rId1\" Type=\"" + relNs +
                                          "/officeDocument\" Target=\"xl/workbook.xml\"/>" +
                                          "</Relationships>");
  entries.emplace_back("xl/workbook.xml", "<workbook xmlns=\"" + ns +
                                              "spreadsheetml/2006/main\" xmlns:r=\"" + relNs +
                                              "\"><sheets>" + list + "</sheets></workbook>");
  entries.emplace_back("xl/_rels/workbook.xml.rels", relsOpen + rels + "</Relationships>");
  return entries;
}

ZipEntries OdsPackage(const std::string& tablesXml) {
  const std::string oasis = "urn:oasis:names:tc:opendocument:xmlns:";
  return {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
          {"content.xml", "<office:document-content xmlns:office=\"" + oasis +
                              "office:1.0\" xmlns:table=\"" + oasis + "table:1.0\" xmlns:text=\"" +
                              oasis + "text:1.0\"><office:body><office:spreadsheet>" + tablesXml +
                              "</office:spreadsheet></office:body></office:document-content>"}};
}

// A malformed address throws, so a typo in a test cannot pass for an empty cell. An absent cell
// gives the same empty value as a stored cell without one; tests that must tell them apart compare
// CellCount as well.
spreadsheet::CellValue ValueAt(const spreadsheet::Sheet& sheet, const std::string& ref) {
  const auto at = spreadsheet::ParseCellAddress(ref);
  if (!at) throw std::invalid_argument("bad reference " + ref);
  const std::optional<spreadsheet::Cell> cell = sheet.Find(at->row, at->column);
  return cell ? cell->value : spreadsheet::CellValue{};
}

}  // namespace readers_test
