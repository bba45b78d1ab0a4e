// The guarded zip reader on its own: exact bytes back, and each guard.
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "platform/spreadsheet/io/ReadFailure.h"
#include "platform/spreadsheet/io/ZipArchive.h"

namespace {

using spreadsheet::io::ReadFailure;
using spreadsheet::io::ZipArchive;
using namespace readers_test;

// Builds small archives in a temporary directory, reads them back through the zip reader and
// checks either the bytes or the refusal. Calls expected to fail go through the helper below,
// which turns a ReadFailure into its message and a normal return into "no failure", so one string
// comparison catches both a missing failure and a wrong one. Exceptions of other types pass
// through to the test framework.
std::string FailureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const ReadFailure& failure) {
    return failure.what();
  }
  return "no failure";
}

TEST(ZipArchive, ReturnsEntryBytesExactlyAndFindsNamesIgnoringCase) {
  TempDir dir;
  std::string binary;
  // The values run 0, 138, 25 and so on up to 250, so zero bytes and bytes above 127 both occur.
  for (int i = 0; i < 100000; ++i) binary += static_cast<char>((i * 7919) % 251);
  WriteZip(dir.File("a.zip"), {{"Dir/Data.bin", binary}, {"empty", ""}});
  ZipArchive zip;
  zip.Open(dir.File("a.zip"));
  EXPECT_TRUE(zip.Contains("dir/data.BIN"));
  EXPECT_FALSE(zip.Contains("Dir/other"));
  EXPECT_EQ(zip.ReadEntry("Dir/Data.bin", binary.size()), binary);
  // The cap is inclusive, so even a cap of 0 admits an empty entry.
  EXPECT_EQ(zip.ReadEntry("empty", 0), "");
}

TEST(ZipArchive, RefusesAnEntryOverTheCallersCap) {
  TempDir dir;
  WriteZip(dir.File("a.zip"), {{"x", std::string(1001, 'x')}}, /*store=*/true);
  ZipArchive zip;
  zip.Open(dir.File("a.zip"));
  EXPECT_NE(FailureOf([&] { zip.ReadEntry("x", 1000); }).find("more than 1000 bytes"),
            std::string::npos);
  EXPECT_EQ(zip.ReadEntry("x", 1001).size(), 1001u);
}

TEST(ZipArchive, StopsAtTheTotalBudgetAcrossEntries) {
  TempDir dir;
  WriteZip(dir.File("a.zip"), {{"x", std::string(600, 'x')}, {"y", std::string(600, 'y')}},
           /*store=*/true);
  spreadsheet::ReadLimits limits;
  // Each entry's 600 bytes fit the cap of 1000 passed with it; only their sum, 1200, breaks this
  // budget.
  limits.maxTotalBytes = 1000;
  ZipArchive zip;
  zip.Open(dir.File("a.zip"), limits);
  zip.ReadEntry("x", 1000);
  EXPECT_NE(FailureOf([&] { zip.ReadEntry("y", 1000); }).find("more than 1000 bytes"),
            std::string::npos);
}

TEST(ZipArchive, CountsInflatedBytesInsteadOfTrustingTheHeader) {
  TempDir dir;
  WriteZip(dir.File("plain.zip"), {{"bomb", std::string(10 << 20, '\0')}});
  // The entry inflates to 10485760 bytes but declares 100, which is below the cap of 1048576, so
  // the declared size alone gives no reason to refuse.
  WriteBytes(dir.File("a.zip"), WithDeclaredSize(ReadBytes(dir.File("plain.zip")), "bomb", 100));
  ZipArchive zip;
  zip.Open(dir.File("a.zip"));
  EXPECT_NE(FailureOf([&] { zip.ReadEntry("bomb", 1 << 20); }).find("declared size"),
            std::string::npos);
}

TEST(ZipArchive, OpenFailuresSayWhy) {
  TempDir dir;
  WriteBytes(dir.File("text.zip"), "just some text, long enough to not be a zip at all");
  ZipArchive zip;
  EXPECT_EQ(FailureOf([&] { zip.Open(dir.File("absent.zip")); }), "file not found");
  EXPECT_EQ(FailureOf([&] { zip.Open(dir.File("text.zip")); }), "not a zip archive");
  // Both opens above failed, so the reader must still count as closed.
  EXPECT_EQ(FailureOf([&] { zip.ReadEntry("x", 1); }), "zip archive is not open");
}

}  // namespace
