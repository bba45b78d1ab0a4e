/*
 * Checks that writing a file either replaces the target as a whole or leaves it as it was. The
 * tests work in scratch folders and usually compare the folder's entries as well as the bytes, so
 * that a leftover temporary file fails them too. WriteFileWhole does everything in one call.
 * OutputFile makes its temporary file when constructed, is filled through Write or by name, and
 * publishes the result on Commit; destroyed without a Commit, it removes the temporary file.
 */
#include "platform/files/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/platform/files/ExpectFileError.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

namespace {

using files::OutputFile;
using files::WriteFileWhole;
using testing_files::ExpectFileError;
using testing_files::FileSizeLimit;
using Names = std::set<std::string>;

TEST(WriteFileWhole, WritesExactlyTheBytesGiven) {
  // Seven bytes over 3 MiB, so that a writer working in round blocks is left with a short last
  // piece.
  const std::string big(3 * 1024 * 1024 + 7, 'x');
  // The length 6 is spelled out because a string made from the literal alone would end at its zero
  // byte.
  const std::vector<std::string> contents = {"", "hello\n", std::string("a\0b\r\n\xff", 6),
                                             "Лист1 ёЁ", big};
  for (const auto& bytes : contents) {
    TempDir folder;
    WriteFileWhole(folder.File("out.bin"), bytes);
    EXPECT_EQ(ReadBytes(folder.File("out.bin")), bytes) << "size " << bytes.size();
    EXPECT_EQ(folder.Entries(), Names{"out.bin"});
  }
}

TEST(WriteFileWhole, ReplacesAnExistingFileWholly) {
  TempDir folder;
  // The old contents are far longer than the new ones: a file overwritten in place without being
  // cut would still show a tail of 'o'.
  WriteBytes(folder.File("out.txt"), std::string(10000, 'o'));
  WriteFileWhole(folder.File("out.txt"), "new");
  EXPECT_EQ(ReadBytes(folder.File("out.txt")), "new");
  EXPECT_EQ(folder.Entries(), Names{"out.txt"});
}

TEST(WriteFileWhole, ReplacesWhatASymbolicLinkPointsTo) {
  TempDir folder;
  std::filesystem::create_directory(folder.File("real"));
  WriteBytes(folder.File("real/data.txt"), "old");
  std::filesystem::create_symlink("real/data.txt", folder.File("link.txt"));
  WriteFileWhole(folder.File("link.txt"), "new");
  // A rename onto the link's own path would put a regular file in its place and leave
  // real/data.txt old. Both folders are listed below, since the temporary file could be left in
  // either.
  EXPECT_TRUE(std::filesystem::is_symlink(folder.File("link.txt")));
  EXPECT_EQ(ReadBytes(folder.File("real/data.txt")), "new");
  EXPECT_EQ(folder.Entries(), (Names{"link.txt", "real"}));
  EXPECT_EQ(folder.Entries("real"), Names{"data.txt"});
}

TEST(WriteFileWhole, WorksWithAPathWithoutFolder) {
  TempDir folder;
  // The current folder belongs to the whole process, so it is put back before the checks and
  // before the scratch folder goes.
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  WriteFileWhole("plain.txt", "here");
  std::filesystem::current_path(previous);
  EXPECT_EQ(ReadBytes(folder.File("plain.txt")), "here");
  EXPECT_EQ(folder.Entries(), Names{"plain.txt"});
}

TEST(WriteFileWhole, NewFileModeFollowsTheUmask) {
  struct Case {
    mode_t umask;
    mode_t expected;
  };
  for (const Case& c : {Case{022, 0644}, Case{077, 0600}, Case{0, 0666}, Case{027, 0640}}) {
    TempDir folder;
    // The expected mode is 0666 without the bits of the umask: 027 leaves 0640. The umask is
    // shared by the process, so it is restored before ASSERT_EQ, which can leave the test early.
    const mode_t saved = ::umask(c.umask);
    WriteFileWhole(folder.File("f"), "x");
    ::umask(saved);
    struct stat st{};
    ASSERT_EQ(::stat(folder.File("f").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.expected) << "umask " << std::oct << c.umask;
  }
}

// Each case prepares a folder where writing `target` must fail; afterwards
// the folder must look exactly as before.
struct FailureCase {
  const char* what;
  std::function<void(const TempDir&)> prepare;
  std::string target;  // relative to the scratch folder
  int errorNumber;
};

std::vector<FailureCase> FailureCases() {
  // In the last case no folder "out" exists: the slash at the end is enough to make the path name
  // a folder.
  return {
      {"missing folder", [](const TempDir&) {}, "missing/out.txt", ENOENT},
      {"parent is a regular file",
       [](const TempDir& f) { WriteBytes(f.File("plain"), "keep"); }, "plain/out.txt", ENOTDIR},
      {"target is a folder",
       [](const TempDir& f) {
         std::filesystem::create_directory(f.File("sub"));
         WriteBytes(f.File("sub/inner"), "keep");
       },
       "sub", EISDIR},
      {"path names a folder", [](const TempDir&) {}, "out/", EISDIR},
  };
}

TEST(WriteFileWhole, FailsWithTheUserMessageAndLeavesNothingBehind) {
  for (const FailureCase& c : FailureCases()) {
    SCOPED_TRACE(c.what);
    TempDir folder;
    c.prepare(folder);
    const Names before = folder.Entries();
    const std::string target = folder.File(c.target);
    ExpectFileError(target, c.errorNumber, [&] { WriteFileWhole(target, "data"); });
    // Here the constructor alone must fail, so a caller learns of a bad target before producing
    // any contents.
    ExpectFileError(target, c.errorNumber, [&] { OutputFile out(target); });
    EXPECT_EQ(folder.Entries(), before);
  }
}

TEST(WriteFileWhole, FailedWriteKeepsTheOldFile) {
  TempDir folder;
  const std::string target = folder.File("out.txt");
  WriteBytes(target, "old contents");
  {
    // The limit of 4096 bytes is below the 100000 to be written, so the write cannot complete. The
    // block lifts the limit before the old contents are checked.
    FileSizeLimit limit(4096);
    ExpectFileError(target, EFBIG, [&] { WriteFileWhole(target, std::string(100000, 'n')); });
  }
  EXPECT_EQ(ReadBytes(target), "old contents");
  EXPECT_EQ(folder.Entries(), Names{"out.txt"});
}

TEST(OutputFile, TempFileSitsBesideTheTargetUntilCommit) {
  TempDir folder;
  const std::string target = folder.File("book.xlsx");
  WriteBytes(target, "old");
  OutputFile replace(target);
  // The same folder means the same file system in the ordinary case, which a rename needs to swap
  // the file in one step.
  EXPECT_EQ(std::filesystem::path(replace.TempPath()).parent_path(),
            std::filesystem::path(target).parent_path());
  EXPECT_NE(replace.TempPath(), target);
  EXPECT_TRUE(std::filesystem::exists(replace.TempPath()));
  EXPECT_EQ(ReadBytes(replace.TempPath()), "");
  EXPECT_EQ(ReadBytes(target), "old");
}

TEST(OutputFile, CommitPublishesWhatAnotherWriterPutInTheTempFile) {
  TempDir folder;
  const std::string target = folder.File("book.xlsx");
  WriteBytes(target, "old and longer");
  OutputFile replace(target);
  // The bytes go in by name, past the object's own Write, so Commit must publish what the file
  // holds and not only what it wrote itself.
  WriteBytes(replace.TempPath(), "new");
  replace.Commit();
  EXPECT_EQ(ReadBytes(target), "new");
  EXPECT_EQ(folder.Entries(), Names{"book.xlsx"});
}

TEST(OutputFile, WithoutCommitTheTargetIsUntouchedAndTheTempRemoved) {
  TempDir folder;
  const std::string target = folder.File("book.xlsx");
  WriteBytes(target, "old");
  {
    OutputFile replace(target);
    replace.Write("half a fi");
  }
  EXPECT_EQ(ReadBytes(target), "old");
  EXPECT_EQ(folder.Entries(), Names{"book.xlsx"});
}

TEST(OutputFile, ConcurrentReplacementsUseDistinctTempFiles) {
  TempDir folder;
  const std::string target = folder.File("same");
  // Both outputs are open at once on one target. With a shared temporary file the second would
  // spoil the first; with separate ones each Commit publishes its own bytes and the later one
  // wins.
  OutputFile first(target);
  OutputFile second(target);
  EXPECT_NE(first.TempPath(), second.TempPath());
  first.Write("1");
  second.Write("2");
  first.Commit();
  EXPECT_EQ(ReadBytes(target), "1");
  second.Commit();
  EXPECT_EQ(ReadBytes(target), "2");
  EXPECT_EQ(folder.Entries(), Names{"same"});
}

// A process that died mid-write leaves its temporary file; a later process
// given the same id must pass over it, not write into it or fail.
TEST(OutputFile, LeftoverTempFilesOfTheSameNameArePassedOver) {
  TempDir folder;
  const std::string target = folder.File("book.xlsx");
  std::string taken;
  {
    OutputFile probe(target);
    // The probe is only there to show what a name looks like; it goes uncommitted at the end of
    // the block, and its file with it.
    taken = probe.TempPath();
  }
  // The names that the next files would take: the number after the last dash.
  const size_t dash = taken.rfind('-'), dot = taken.rfind(".tmp");
  ASSERT_NE(dash, std::string::npos);
  // For a name ending in "-7.tmp" the text between dash and dot is "7", so next is 8 and the
  // leftovers made below are 8, 9 and 10.
  const unsigned next = std::stoul(taken.substr(dash + 1, dot - dash - 1)) + 1;
  std::vector<std::string> leftovers;
  for (unsigned n = next; n < next + 3; ++n) {
    leftovers.push_back(taken.substr(0, dash + 1) + std::to_string(n) + ".tmp");
    WriteBytes(leftovers.back(), "leftover");
  }
  OutputFile replace(target);
  for (const std::string& leftover : leftovers) EXPECT_NE(replace.TempPath(), leftover);
  replace.Write("new");
  replace.Commit();
  EXPECT_EQ(ReadBytes(target), "new");
  // The leftovers must keep their bytes: passing over them means neither writing into them nor
  // deleting them.
  for (const std::string& leftover : leftovers) EXPECT_EQ(ReadBytes(leftover), "leftover");
}

TEST(OutputFile, FailedCommitRemovesTheTempAndKeepsTheTarget) {
  TempDir folder;
  const std::string target = folder.File("sub");
  WriteBytes(target, "a file when the output was made");
  OutputFile replace(target);
  replace.Write("data");
  // The target was a regular file when the output was made, so the constructor accepted it. It
  // becomes a folder only now, which leaves Commit to find the failure and clean up.
  std::filesystem::remove(target);
  std::filesystem::create_directory(target);
  WriteBytes(folder.File("sub/inner"), "keep");
  ExpectFileError(target, EISDIR, [&] { replace.Commit(); });
  EXPECT_EQ(folder.Entries(), Names{"sub"});
  EXPECT_EQ(ReadBytes(folder.File("sub/inner")), "keep");
}

TEST(OutputFile, SecondCommitFailsAndKeepsTheFirstResult) {
  TempDir folder;
  const std::string target = folder.File("out");
  OutputFile replace(target);
  replace.Write("first");
  replace.Commit();
  // The first Commit ends the output's use. Later calls must fail with EBADF and not touch the
  // published file.
  ExpectFileError(target, EBADF, [&] { replace.Commit(); });
  ExpectFileError(target, EBADF, [&] { replace.Write("more"); });
  EXPECT_EQ(ReadBytes(target), "first");
  EXPECT_EQ(folder.Entries(), Names{"out"});
}

TEST(OutputFile, LongFileNamesStillGetATempFile) {
  TempDir folder;
  // File names are commonly limited to 255 bytes, so a temporary name made by adding more than
  // five characters to these 250 would be refused.
  const std::string target = folder.File(std::string(250, 'n'));
  WriteFileWhole(target, "long");
  EXPECT_EQ(ReadBytes(target), "long");
  EXPECT_EQ(folder.Entries().size(), 1u);
}

}  // namespace
