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
using files::writeFileWhole;
using testing_files::ExpectFileError;
using testing_files::FileSizeLimit;
using Names = std::set<std::string>;

TEST(WriteFileWhole, WritesExactlyTheBytesGiven) {
  const std::string big(3 * 1024 * 1024 + 7, 'x');
  const std::vector<std::string> contents = {"", "hello\n", std::string("a\0b\r\n\xff", 6),
                                             "Лист1 ёЁ", big};
  for (const auto& bytes : contents) {
    TempDir folder;
    writeFileWhole(folder.file("out.bin"), bytes);
    EXPECT_EQ(ReadBytes(folder.file("out.bin")), bytes) << "size " << bytes.size();
    EXPECT_EQ(folder.entries(), Names{"out.bin"});
  }
}

TEST(WriteFileWhole, ReplacesAnExistingFileWholly) {
  TempDir folder;
  WriteBytes(folder.file("out.txt"), std::string(10000, 'o'));
  writeFileWhole(folder.file("out.txt"), "new");
  EXPECT_EQ(ReadBytes(folder.file("out.txt")), "new");
  EXPECT_EQ(folder.entries(), Names{"out.txt"});
}

TEST(WriteFileWhole, ReplacesWhatASymbolicLinkPointsTo) {
  TempDir folder;
  std::filesystem::create_directory(folder.file("real"));
  WriteBytes(folder.file("real/data.txt"), "old");
  std::filesystem::create_symlink("real/data.txt", folder.file("link.txt"));
  writeFileWhole(folder.file("link.txt"), "new");
  EXPECT_TRUE(std::filesystem::is_symlink(folder.file("link.txt")));
  EXPECT_EQ(ReadBytes(folder.file("real/data.txt")), "new");
  EXPECT_EQ(folder.entries(), (Names{"link.txt", "real"}));
  EXPECT_EQ(folder.entries("real"), Names{"data.txt"});
}

TEST(WriteFileWhole, WorksWithAPathWithoutFolder) {
  TempDir folder;
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  writeFileWhole("plain.txt", "here");
  std::filesystem::current_path(previous);
  EXPECT_EQ(ReadBytes(folder.file("plain.txt")), "here");
  EXPECT_EQ(folder.entries(), Names{"plain.txt"});
}

TEST(WriteFileWhole, NewFileModeFollowsTheUmask) {
  struct Case {
    mode_t umask;
    mode_t expected;
  };
  for (const Case& c : {Case{022, 0644}, Case{077, 0600}, Case{0, 0666}, Case{027, 0640}}) {
    TempDir folder;
    const mode_t saved = ::umask(c.umask);
    writeFileWhole(folder.file("f"), "x");
    ::umask(saved);
    struct stat st{};
    ASSERT_EQ(::stat(folder.file("f").c_str(), &st), 0);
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

std::vector<FailureCase> failureCases() {
  return {
      {"missing folder", [](const TempDir&) {}, "missing/out.txt", ENOENT},
      {"parent is a regular file",
       [](const TempDir& f) { WriteBytes(f.file("plain"), "keep"); }, "plain/out.txt", ENOTDIR},
      {"target is a folder",
       [](const TempDir& f) {
         std::filesystem::create_directory(f.file("sub"));
         WriteBytes(f.file("sub/inner"), "keep");
       },
       "sub", EISDIR},
      {"path names a folder", [](const TempDir&) {}, "out/", EISDIR},
  };
}

TEST(WriteFileWhole, FailsWithTheUserMessageAndLeavesNothingBehind) {
  for (const FailureCase& c : failureCases()) {
    SCOPED_TRACE(c.what);
    TempDir folder;
    c.prepare(folder);
    const Names before = folder.entries();
    const std::string target = folder.file(c.target);
    ExpectFileError(target, c.errorNumber, [&] { writeFileWhole(target, "data"); });
    ExpectFileError(target, c.errorNumber, [&] { OutputFile out(target); });
    EXPECT_EQ(folder.entries(), before);
  }
}

TEST(WriteFileWhole, FailedWriteKeepsTheOldFile) {
  TempDir folder;
  const std::string target = folder.file("out.txt");
  WriteBytes(target, "old contents");
  {
    FileSizeLimit limit(4096);
    ExpectFileError(target, EFBIG, [&] { writeFileWhole(target, std::string(100000, 'n')); });
  }
  EXPECT_EQ(ReadBytes(target), "old contents");
  EXPECT_EQ(folder.entries(), Names{"out.txt"});
}

TEST(OutputFile, TempFileSitsBesideTheTargetUntilCommit) {
  TempDir folder;
  const std::string target = folder.file("book.xlsx");
  WriteBytes(target, "old");
  OutputFile replace(target);
  EXPECT_EQ(std::filesystem::path(replace.tempPath()).parent_path(),
            std::filesystem::path(target).parent_path());
  EXPECT_NE(replace.tempPath(), target);
  EXPECT_TRUE(std::filesystem::exists(replace.tempPath()));
  EXPECT_EQ(ReadBytes(replace.tempPath()), "");
  EXPECT_EQ(ReadBytes(target), "old");
}

TEST(OutputFile, CommitPublishesWhatAnotherWriterPutInTheTempFile) {
  TempDir folder;
  const std::string target = folder.file("book.xlsx");
  WriteBytes(target, "old and longer");
  OutputFile replace(target);
  WriteBytes(replace.tempPath(), "new");
  replace.commit();
  EXPECT_EQ(ReadBytes(target), "new");
  EXPECT_EQ(folder.entries(), Names{"book.xlsx"});
}

TEST(OutputFile, WithoutCommitTheTargetIsUntouchedAndTheTempRemoved) {
  TempDir folder;
  const std::string target = folder.file("book.xlsx");
  WriteBytes(target, "old");
  {
    OutputFile replace(target);
    replace.write("half a fi");
  }
  EXPECT_EQ(ReadBytes(target), "old");
  EXPECT_EQ(folder.entries(), Names{"book.xlsx"});
}

TEST(OutputFile, ConcurrentReplacementsUseDistinctTempFiles) {
  TempDir folder;
  const std::string target = folder.file("same");
  OutputFile first(target);
  OutputFile second(target);
  EXPECT_NE(first.tempPath(), second.tempPath());
  first.write("1");
  second.write("2");
  first.commit();
  EXPECT_EQ(ReadBytes(target), "1");
  second.commit();
  EXPECT_EQ(ReadBytes(target), "2");
  EXPECT_EQ(folder.entries(), Names{"same"});
}

// A process that died mid-write leaves its temporary file; a later process
// given the same id must pass over it, not write into it or fail.
TEST(OutputFile, LeftoverTempFilesOfTheSameNameArePassedOver) {
  TempDir folder;
  const std::string target = folder.file("book.xlsx");
  std::string taken;
  {
    OutputFile probe(target);
    taken = probe.tempPath();
  }
  // The names that the next files would take: the number after the last dash.
  const size_t dash = taken.rfind('-'), dot = taken.rfind(".tmp");
  ASSERT_NE(dash, std::string::npos);
  const unsigned next = std::stoul(taken.substr(dash + 1, dot - dash - 1)) + 1;
  std::vector<std::string> leftovers;
  for (unsigned n = next; n < next + 3; ++n) {
    leftovers.push_back(taken.substr(0, dash + 1) + std::to_string(n) + ".tmp");
    WriteBytes(leftovers.back(), "leftover");
  }
  OutputFile replace(target);
  for (const std::string& leftover : leftovers) EXPECT_NE(replace.tempPath(), leftover);
  replace.write("new");
  replace.commit();
  EXPECT_EQ(ReadBytes(target), "new");
  for (const std::string& leftover : leftovers) EXPECT_EQ(ReadBytes(leftover), "leftover");
}

TEST(OutputFile, FailedCommitRemovesTheTempAndKeepsTheTarget) {
  TempDir folder;
  const std::string target = folder.file("sub");
  WriteBytes(target, "a file when the output was made");
  OutputFile replace(target);
  replace.write("data");
  std::filesystem::remove(target);
  std::filesystem::create_directory(target);
  WriteBytes(folder.file("sub/inner"), "keep");
  ExpectFileError(target, EISDIR, [&] { replace.commit(); });
  EXPECT_EQ(folder.entries(), Names{"sub"});
  EXPECT_EQ(ReadBytes(folder.file("sub/inner")), "keep");
}

TEST(OutputFile, SecondCommitFailsAndKeepsTheFirstResult) {
  TempDir folder;
  const std::string target = folder.file("out");
  OutputFile replace(target);
  replace.write("first");
  replace.commit();
  ExpectFileError(target, EBADF, [&] { replace.commit(); });
  ExpectFileError(target, EBADF, [&] { replace.write("more"); });
  EXPECT_EQ(ReadBytes(target), "first");
  EXPECT_EQ(folder.entries(), Names{"out"});
}

TEST(OutputFile, LongFileNamesStillGetATempFile) {
  TempDir folder;
  const std::string target = folder.file(std::string(250, 'n'));
  writeFileWhole(target, "long");
  EXPECT_EQ(ReadBytes(target), "long");
  EXPECT_EQ(folder.entries().size(), 1u);
}

}  // namespace
