/*
 * Checks that a package whose XML parts stop early is recognised and that the first such part is
 * named. Packages are built directly with libzip from name and text pairs, so a part can be cut at
 * a chosen byte while the zip around it stays valid. A second test damages the zip itself, or
 * offers something that is no zip, and accepts any reported problem.
 */
#include "platform/spreadsheet/io/XmlPackageCheck.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

using spreadsheet::io::FindIncompleteXmlPart;
using Parts = std::vector<std::pair<std::string, std::string>>;

// Returns void because the ASSERT macros leave the function with a plain return. Such a failure
// ends only this helper, and the calling test goes on.
void WriteZip(const std::string& path, const Parts& parts) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  for (const auto& [name, text] : parts) {
    // The last argument, 0, tells libzip not to free the buffer. It reads the data only in
    // zip_close, so parts must stay alive until then.
    zip_source_t* source = zip_source_buffer(archive, text.data(), text.size(), 0);
    ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0);
  }
  ASSERT_EQ(zip_close(archive), 0);
}

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
// Uses kDeclaration, so it must stay below it: globals in one source file are initialised in the
// order they are written.
const std::string kSheet = kDeclaration +
                           "<worksheet xmlns=\"x\"><sheetData><row r=\"1\"><c r=\"A1\" "
                           "t=\"inlineStr\"><is><t>Лист</t></is></c></row></sheetData></worksheet>";

// An empty problem means that the package is complete. Otherwise the text must match in full,
// including the name of the part.
struct Case {
  const char* what;
  Parts parts;
  std::optional<std::string> problem;
};

std::vector<Case> Cases() {
  // The 300000 spaces make a part much larger than the others, and cutting it at 200000 ends it
  // within that blank run and not inside a tag.
  const std::string bigSheet = kDeclaration + "<worksheet>" + std::string(300000, ' ') +
                               "<sheetData/></worksheet>";
  // Cutting 20 characters from kSheet removes the closing worksheet tag (12) and 8 more, which
  // leaves the text ending in "</sh". In the case of the closed child, the last tag is complete
  // but the root is still open, so looking for a final ">" would not be enough.
  return {
      {"whole parts", {{"[Content_Types].xml", kDeclaration + "<Types a=\"1\"><x/></Types>"},
                       {"_rels/.rels", "<Relationships></Relationships>\n"},
                       {"xl/worksheets/sheet1.xml", kSheet}},
       std::nullopt},
      {"large part whole", {{"xl/worksheets/sheet1.xml", bigSheet}}, std::nullopt},
      {"self-closing root", {{"a.xml", kDeclaration + "<Types a=\"1\"/>\r\n"}}, std::nullopt},
      {"binary parts are not XML", {{"xl/media/image1.png", "\x89PNG cut"}}, std::nullopt},
      {"sheet cut mid-tag",
       {{"a.xml", kDeclaration + "<a/>"}, {"xl/worksheets/sheet1.xml", kSheet.substr(0, kSheet.size() - 20)}},
       "xl/worksheets/sheet1.xml is cut short"},
      {"large part cut", {{"xl/worksheets/sheet2.xml", bigSheet.substr(0, 200000)}},
       "xl/worksheets/sheet2.xml is cut short"},
      {"cut right after a child closes",
       {{"xl/_rels/workbook.xml.rels", "<Relationships><Relationship Id=\"r\"/>"}},
       "xl/_rels/workbook.xml.rels is cut short"},
      {"self-closing root followed by more", {{"b.xml", "<Types/><x>"}}, "b.xml is cut short"},
      {"empty part", {{"xl/styles.xml", ""}}, "xl/styles.xml is cut short"},
      {"declaration only", {{"xl/styles.xml", kDeclaration}}, "xl/styles.xml is cut short"},
  };
}

TEST(FindIncompleteXmlPart, NamesThePartThatStopsEarly) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    TempDir folder;
    WriteZip(folder.File("p.xlsx"), c.parts);
    EXPECT_EQ(FindIncompleteXmlPart(folder.File("p.xlsx")), c.problem);
  }
}

TEST(FindIncompleteXmlPart, RefusesWhatIsNotAWholeZip) {
  TempDir folder;
  WriteZip(folder.File("whole.xlsx"), {{"xl/worksheets/sheet1.xml", kSheet}});
  const std::string zip = ReadBytes(folder.File("whole.xlsx"));
  // Keeps the length and the zip directory intact, so the damage shows only when the part's data
  // is unpacked or its checksum compared.
  std::string flipped = zip;
  // Past the 30-byte local header and the name: inside the part's data.
  const size_t data = 30 + std::string("xl/worksheets/sheet1.xml").size() + 5;
  // The offset is 30 + 24 + 5 = 59. XOR with a nonzero value is sure to change the byte, whatever
  // it was.
  flipped[data] = static_cast<char>(flipped[data] ^ 0x55);
  WriteBytes(folder.File("flipped.xlsx"), flipped);
  // A zip keeps its central directory at the end, so the first half alone has lost it.
  WriteBytes(folder.File("cut.xlsx"), zip.substr(0, zip.size() / 2));
  WriteBytes(folder.File("text.xlsx"), "not a zip at all");

  // The file missing.xlsx is never created. The check asks only for some problem, since its
  // wording may depend on where reading fails.
  for (const char* name : {"flipped.xlsx", "cut.xlsx", "text.xlsx", "missing.xlsx"})
    EXPECT_NE(FindIncompleteXmlPart(folder.File(name)), std::nullopt) << name;
}

}  // namespace
