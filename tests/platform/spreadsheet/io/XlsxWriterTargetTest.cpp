// Where a workbook goes: a device or a FIFO gets the finished file written
// into it, and a full disk is seen where the file is made.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/spreadsheet/io/XmlPackageCheck.h"
#include "platform/spreadsheet/model/Model.h"
#include "platform/spreadsheet/io/WorkbookFileError.h"
#include "platform/spreadsheet/io/XlsxWriter.h"
#include "tests/support/NonRegularFiles.h"
#include "tests/support/OwnMounts.h"
#include "tests/support/TempDir.h"
#include "tests/support/XlsxDump.h"
#include "tests/platform/spreadsheet/io/SampleBook.h"

namespace {

namespace fs = std::filesystem;
using non_regular::IsKind;
using spreadsheet::Workbook;
using Names = std::set<std::string>;

std::string SaveMessage(const std::string& path, const std::string& reason) {
  return "Cannot save workbook '" + path + "': " + reason;
}

// The message writeXlsx raised, or "saved".
std::string SaveOutcome(const Workbook& book, const std::string& path) {
  // Success has a word of its own here, so a test can compare one string for either outcome.
  try {
    spreadsheet::WriteXlsx(book, path);
  } catch (const spreadsheet::WorkbookFileError& e) {
    return e.what();
  }
  return "saved";
}

// Rows enough to fill far more than a small disk or a pipe's buffer.
Workbook LargeBook() {
  // 40000 cells whose texts vary with row times column.
  Workbook book;
  auto& sheet = book.AddSheet("Лист1");
  for (int row = 1; row <= 2000; ++row)
    for (int column = 1; column <= 20; ++column) sheet.At(row, column).value = "текст " + std::to_string(row * column);
  return book;
}

TEST(XlsxWriterTarget, AFifosReaderReceivesTheWholeWorkbook) {
  TempDir dir;
  non_regular::MakeFifo(dir.File("book.xlsx"));
  // The reader has to exist before the save starts, because a FIFO without one is refused, as the
  // last case of the next test shows.
  non_regular::FifoReader reader(dir.File("book.xlsx"));
  EXPECT_EQ(SaveOutcome(testing_xlsx::SampleBook(), dir.File("book.xlsx")), "saved");
  // The received bytes go into a regular file because the dump works from a path.
  WriteBytes(dir.File("received.xlsx"), reader.Received());
  // The save must write into the FIFO. Renaming a finished file over it would turn the path into a
  // regular file.
  EXPECT_TRUE(IsKind(dir.File("book.xlsx"), S_IFIFO));
  spreadsheet::WriteXlsx(testing_xlsx::SampleBook(), dir.File("saved.xlsx"));
  const testing_xlsx::Dump received = testing_xlsx::DumpXlsx(dir.File("received.xlsx"));
  const testing_xlsx::Dump saved = testing_xlsx::DumpXlsx(dir.File("saved.xlsx"));
  // Stops the test before the loop, which would otherwise index past the end of a dump that came
  // back with fewer sheets.
  ASSERT_EQ(received.sheets.size(), 2u);
  for (size_t i = 0; i < saved.sheets.size(); ++i) {
    EXPECT_EQ(received.sheets[i].name, saved.sheets[i].name);
    EXPECT_EQ(received.sheets[i].cells, saved.sheets[i].cells);
  }
  // The extra parentheses keep the commas inside the braces from being taken as separate macro
  // arguments.
  EXPECT_EQ(dir.Entries(), (Names{"book.xlsx", "received.xlsx", "saved.xlsx"}));
}

TEST(XlsxWriterTarget, DevicesAndFifosAreWrittenIntoOrSayWhyNot) {
  // The second and third cases differ in their cause: a full device fails while it is written to,
  // and a FIFO without a reader must give an error where a plain blocking open would wait forever.
  const struct {
    const char* what;
    std::function<void(const std::string& path)> make;
    mode_t kind;
    std::string outcome;  // "saved", or the reason
  } cases[] = {
      {"null device", [](const std::string& p) { non_regular::MakeNode(p, S_IFCHR, non_regular::kNullDevice); },
       S_IFCHR, "saved"},
      {"full device", [](const std::string& p) { non_regular::MakeNode(p, S_IFCHR, non_regular::kFullDevice); },
       S_IFCHR, "No space left on device"},
      {"FIFO nobody reads", non_regular::MakeFifo, S_IFIFO, "nobody reads the FIFO"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = dir.File("book.xlsx");
    c.make(path);
    const std::string outcome = SaveOutcome(LargeBook(), path);
    // A case holds only the bare reason, so the full message with the path is built here unless
    // the save is meant to succeed.
    EXPECT_EQ(outcome, c.outcome == "saved" ? c.outcome : SaveMessage(path, c.outcome));
    // Checked after success and failure alike: the node must keep its kind and not be replaced by
    // a regular file.
    EXPECT_TRUE(IsKind(path, c.kind));
    EXPECT_EQ(dir.Entries(), Names{"book.xlsx"});
  }
}

TEST(XlsxWriterTarget, AFullDiskKeepsTheOldWorkbookAndSaysWhy) {
  TempDir dir;
  const std::string disk = dir.File("disk");
  fs::create_directory(disk);
  const std::string path = disk + "/книга.xlsx";
  // The lambda runs in a child with its own mounts, so its findings come back as one string and
  // are checked in the parent. An empty optional means that the child could not have such mounts,
  // and the test is skipped.
  const std::optional<std::string> seen = own_mounts::RunWithOwnMounts([&]() -> std::string {
    if (!own_mounts::MountSmallDisk(disk, 64 * 1024)) return "no small disk";
    WriteBytes(path, "old workbook");
    // Four findings joined by bars: the outcome, the bytes of the old file, the first name on the
    // disk and the number of entries. The count of 1 shows that no scratch file is still taking up
    // room.
    return SaveOutcome(LargeBook(), path) + "|" + ReadBytes(path) + "|" + *dir.Entries("disk").begin() + "|" +
           std::to_string(dir.Entries("disk").size());
  });
  if (!seen) GTEST_SKIP() << "no mounts of its own for a child here";
  EXPECT_EQ(*seen, SaveMessage(path, "No space left on device") + "|old workbook|книга.xlsx|1");
}

// libxlsxwriter's own temporary files would go to /tmp, which may be a small
// RAM disk while the file's folder has room: they go beside the file.
TEST(XlsxWriterTarget, ItsScratchFilesNeedRoomWhereTheFileGoesNotInTmp) {
  const std::optional<std::string> seen = own_mounts::RunWithOwnMounts([]() -> std::string {
    // The small disk must be mounted over /tmp first. Mounted second, it would hide the roomy
    // folder. The sizes are 64 KiB and 64 MiB, so scratch files put in /tmp itself would run out
    // of room.
    if (!own_mounts::MountSmallDisk("/tmp", 64 * 1024)) return "no small /tmp";
    if (::mkdir("/tmp/roomy", 0700) != 0 || !own_mounts::MountSmallDisk("/tmp/roomy", 64 << 20))
      return "no roomy folder";
    const std::string outcome = SaveOutcome(LargeBook(), "/tmp/roomy/книга.xlsx");
    if (outcome != "saved") return outcome;
    // No value means that no part was cut short, so "whole" is the good result. A failed setup
    // returns its own text and so fails the comparison below, unlike a child without mounts, which
    // skips the test.
    return spreadsheet::io::FindIncompleteXmlPart("/tmp/roomy/книга.xlsx").value_or("whole");
  });
  if (!seen) GTEST_SKIP() << "no mounts of its own for a child here";
  EXPECT_EQ(*seen, "whole");
}

}  // namespace
