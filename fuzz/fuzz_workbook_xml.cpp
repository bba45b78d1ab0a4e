// libFuzzer target that reaches the XML readers directly: the input becomes
// one part (stored, not deflated) of an otherwise valid xlsx or ods package,
// so mutations land in the markup rather than in compressed bytes.
#include <unistd.h>
#include <zip.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/automation/Error.h"
#include "platform/spreadsheet/io/ChildProcess.h"
#include "platform/spreadsheet/io/WorkbookReader.h"

namespace {

using Parts = std::vector<std::pair<std::string, std::string>>;

const std::string& scratchDir() {
  // The lambda runs once, on the first call, so later inputs reuse the same folder. The pattern is
  // an array because mkdtemp fills in its X characters in place.
  static const std::string dir = [] {
    char pattern[] = "/tmp/pcmac-fuzz-xml-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) std::abort();
    return std::string(made);
  }();
  return dir;
}

const char* const kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The smallest package whose links resolve: the root relationship leads to the workbook, and the
// sheet's r:id "a" leads to sheet1.xml. The sheet and the string table are empty, so the content
// comes from whichever part is replaced.
Parts xlsxParts() {
  const std::string rels =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  return {{"[Content_Types].xml", "<Types/>"},
          {"_rels/.rels", rels + "<Relationship Id=\"r\" Type=\"" + kRelNs +
                              "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
          {"xl/workbook.xml", std::string("<workbook xmlns:r=\"") + kRelNs +
                                  "\"><sheets><sheet name=\"S\" r:id=\"a\"/></sheets></workbook>"},
          {"xl/_rels/workbook.xml.rels",
           rels + "<Relationship Id=\"a\" Type=\"" + kRelNs +
               "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"b\" Type=\"" +
               kRelNs + "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
          {"xl/worksheets/sheet1.xml", "<worksheet><sheetData/></worksheet>"},
          {"xl/sharedStrings.xml", "<sst/>"}};
}

void writeZip(const std::string& path, const Parts& parts) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) std::abort();
  for (const auto& [name, data] : parts) {
    // With 0 as the last argument libzip neither copies nor frees the data, so parts must live
    // until zip_close has written it.
    zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) std::abort();
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  // Trouble in building the package aborts, which keeps it apart from the automation::Error that a
  // reader may raise.
  if (zip_close(archive) != 0) std::abort();
}

spreadsheet::ReadLimits fuzzLimits() {
  spreadsheet::ReadLimits limits;
  limits.maxCells = 1'000'000;
  limits.maxTextBytes = 64ull << 20;
  return limits;
}

// Builds, reads and removes one package. What was read is dropped: the test is that the reader
// returns or raises automation::Error, and no other exception is caught here.
void readPackage(const Parts& parts, const char* name) {
  const std::string path = scratchDir() + "/" + name;
  writeZip(path, parts);
  try {
    spreadsheet::readWorkbookFile(path, fuzzLimits());
  } catch (const automation::Error&) {
  }
  unlink(path.c_str());
}

Parts replaced(Parts parts, const std::string& name, std::string data) {
  for (auto& part : parts)
    if (part.first == name) part.second = std::move(data);
  return parts;
}

}  // namespace

// The xls reader starts this executable again as its helper process.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  spreadsheet::io::runHelperIfAsked(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One copy of the input serves all five packages; each call below gets its own, so the move in
  // replaced leaves this one intact.
  const std::string xml(reinterpret_cast<const char*>(data), size);
  const Parts xlsx = xlsxParts();
  readPackage(replaced(xlsx, "xl/worksheets/sheet1.xml", xml), "sheet.xlsx");
  readPackage(replaced(xlsx, "xl/sharedStrings.xml", xml), "strings.xlsx");
  readPackage(replaced(xlsx, "xl/workbook.xml", xml), "workbook.xlsx");
  // Built from scratch because an ods package shares no parts with xlsx; mimetype stands first,
  // where the format expects it.
  readPackage({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", xml}},
              "content.ods");
  return 0;
}
