// Faults while a regular file is written leave the old file whole: a full
// disk, a size limit (see AtomicFileTest) and a kill.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "platform/files/AtomicFile.h"
#include "tests/support/OwnMounts.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;

std::string Joined(const Names& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ",") + name;
  return text;
}

TEST(WriteFault, AFullDiskKeepsTheOldFileAndSaysWhy) {
  TempDir dir;
  const std::string disk = dir.File("disk");
  fs::create_directory(disk);
  const std::string target = disk + "/out.txt";
  const std::string old(20000, 'o');
  // What the child saw: the message, whether the old file is whole, the folder.
  const std::optional<std::string> seen = own_mounts::RunWithOwnMounts([&]() -> std::string {
    if (!own_mounts::MountSmallDisk(disk, 64 * 1024)) return "no small disk";
    WriteBytes(target, old);
    std::string message = "written";
    try {
      files::WriteFileWhole(target, std::string(200000, 'n'));
    } catch (const files::FileError& e) {
      message = e.what();
    }
    return message + "|" + (ReadBytes(target) == old ? "old file whole" : "old file changed") + "|" +
           Joined(dir.Entries("disk"));
  });
  if (!seen) GTEST_SKIP() << "no mounts of its own for a child here";
  EXPECT_EQ(*seen, "Cannot create file " + target + ": No space left on device|old file whole|out.txt");
}

// The name of the one temporary file in dir, or "" until it has `bytes`.
std::string TempFileWith(const TempDir& dir, uintmax_t bytes) {
  for (const std::string& name : dir.Entries()) {
    std::error_code error;
    if (name.rfind(".out.txt.", 0) == 0 && fs::file_size(dir.File(name), error) >= bytes) return name;
  }
  return "";
}

TEST(WriteFault, AKillMidWriteKeepsTheOldFileByteForByte) {
  TempDir dir;
  const std::string target = dir.File("out.txt");
  std::string old;
  for (int i = 0; i < 10000; ++i) old += "старая строка " + std::to_string(i) + "\r\n";
  WriteBytes(target, old);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Never reaches commit: it is killed while it writes.
    files::OutputFile out(target);
    const std::string piece(1 << 20, 'n');
    for (int i = 0; i < 256; ++i) out.Write(piece);
    ::_exit(0);
  }
  std::string temp;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while ((temp = TempFileWith(dir, 8 << 20)).empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended before it was killed";
  EXPECT_EQ(ReadBytes(target), old);
  // A kill leaves the temporary file: nothing can remove it. It is hidden,
  // and the only thing beside the old file.
  ASSERT_FALSE(temp.empty());
  EXPECT_EQ(dir.Entries(), (Names{"out.txt", temp}));
  EXPECT_EQ(temp.substr(temp.size() - 4), ".tmp");
}

}  // namespace
