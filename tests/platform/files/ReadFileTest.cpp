/*
 * Checks the reading half of the files code on real files in a temporary folder: the UniqueFd
 * owner first, then ReadWholeFile, PieceReader and ReadFileHead. Successful reads are compared
 * byte for byte with what was written. Refusals go through ExpectReadError, which pins the error's
 * kind, path, errno and reason as well as its full message. A change of size is provoked between
 * the opening of a file and its reading, so the order of those steps matters.
 */
#include "platform/files/ReadFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

using files::ReadError;
using files::UniqueFd;
using Kind = ReadError::Kind;

// F_GETFD fails on a closed descriptor. The system hands out closed numbers again, so the answer
// means something only while nothing else has been opened since the close.
bool IsOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

// 7 and 256 share no factor, so each run of 256 bytes holds every value once, and byte 37 is 259 %
// 256 = 3. A piece lost, repeated or moved shows up in a comparison unless its shift is a multiple
// of 256.
std::string EveryByte(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 % 256);
  return bytes;
}

// Runs read, which must throw ReadError of that kind, errno and reason.
void ExpectReadError(const std::function<void()>& read, const std::string& path, Kind kind,
                     int errorNumber, const std::string& reason) {
  // An exception of another type is not caught here; it leaves the helper and GoogleTest reports
  // it as a failure of the test.
  try {
    read();
    ADD_FAILURE() << "no ReadError for " << path;
  } catch (const ReadError& e) {
    EXPECT_EQ(e.GetKind(), kind);
    EXPECT_EQ(e.Path(), path);
    EXPECT_EQ(e.ErrorNumber(), errorNumber);
    EXPECT_EQ(e.Reason(), reason);
    EXPECT_EQ(std::string(e.what()), "Cannot read file " + path + ": " + reason);
  }
}

// A copy would leave two owners closing the same number, the second perhaps after the system has
// given it to another file.
static_assert(!std::is_copy_constructible_v<UniqueFd> && !std::is_copy_assignable_v<UniqueFd>);
// Containers such as std::vector move their elements when they grow only if the move cannot throw
// or no copy exists.
static_assert(std::is_nothrow_move_constructible_v<UniqueFd> && std::is_nothrow_move_assignable_v<UniqueFd>);

TEST(UniqueFd, ClosesWhatItOwnsOnce) {
  const int a = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  const int b = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  {
    // Ownership of a goes from first to moved to second, so at the end of the block only second
    // still has something to close.
    UniqueFd first(a);
    UniqueFd moved(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_EQ(moved.Get(), a);
    UniqueFd second(b);
    second = std::move(moved);  // closes b, takes a
    EXPECT_FALSE(IsOpen(b));
    EXPECT_EQ(second.Get(), a);
    EXPECT_TRUE(IsOpen(a));
  }
  EXPECT_FALSE(IsOpen(a));
}

TEST(UniqueFd, ReleaseGivesUpWithoutClosing) {
  const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  {
    UniqueFd owner(fd);
    EXPECT_EQ(owner.Release(), fd);
    EXPECT_FALSE(owner);
  }
  // The owner is already destroyed here, so an open descriptor shows that Release took it away;
  // the test then has to close it itself.
  EXPECT_TRUE(IsOpen(fd));
  ::close(fd);
}

TEST(ReadWholeFile, GivesEveryByteUpToTheCap) {
  // The text with a NUL is given its length, 6, because a string made from the literal alone would
  // end after the a.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"one line", "hello\n"},
      {"NUL and high bytes", std::string("a\0b\r\n\xff", 6)},
      {"Cyrillic name", "Лист1"},
      {"larger than any one read", EveryByte(3 * 1024 * 1024 + 7)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File(std::string("файл ") + c.name);
    WriteBytes(path, c.bytes);
    // The cap is inclusive: a file of exactly that many bytes is read, and an empty one passes
    // even with cap 0.
    EXPECT_EQ(files::ReadWholeFile(path, c.bytes.size()), c.bytes);
    EXPECT_EQ(files::ReadWholeFile(path, files::kNoSizeCap), c.bytes);
  }
}

TEST(ReadWholeFile, FollowsASymbolicLink) {
  TempDir dir;
  WriteBytes(dir.File("real.txt"), "data");
  // The link's target is relative and is resolved from the folder of the link, so the test does
  // not depend on the working directory.
  std::filesystem::create_symlink("real.txt", dir.File("link.txt"));
  EXPECT_EQ(files::ReadWholeFile(dir.File("link.txt"), 100), "data");
}

TEST(ReadWholeFile, RefusesWhatCannotBeReadWhole) {
  const struct {
    const char* name;
    // Creates whatever the case needs inside the folder and returns the path to read, which the
    // error must then repeat unchanged.
    std::function<std::string(const TempDir&)> make;
    uint64_t cap;
    Kind kind;
    // 0 where the refusal comes from the file's type and no errno describes it, as for a FIFO or a
    // device.
    int errorNumber;
    std::string reason;
  } cases[] = {
      {"missing", [](const TempDir& d) { return d.File("нет.txt"); }, 100, Kind::Open, ENOENT,
       "No such file or directory"},
      {"missing folder", [](const TempDir& d) { return d.File("нет/a.txt"); }, 100, Kind::Open, ENOENT,
       "No such file or directory"},
      {"under a file", [](const TempDir& d) { WriteBytes(d.File("f"), "x"); return d.File("f/a.txt"); },
       100, Kind::Open, ENOTDIR, "Not a directory"},
      {"directory", [](const TempDir& d) { return d.Path().string(); }, 100, Kind::NotRegular, EISDIR,
       "Is a directory"},
      {"FIFO without a writer",
       [](const TempDir& d) {
         // An ASSERT macro returns without a value and cannot be used in a lambda that returns a
         // string. An ordinary blocking open of this FIFO would wait for a writer, so the case
         // also shows that the reader does not hang.
         if (::mkfifo(d.File("fifo").c_str(), 0600) != 0) ADD_FAILURE() << "mkfifo failed";
         return d.File("fifo");
       },
       100, Kind::NotRegular, 0, "not a regular file"},
      {"character device", [](const TempDir&) { return std::string("/dev/null"); }, 100, Kind::NotRegular,
       0, "not a regular file"},
      {"one byte over the cap",
       [](const TempDir& d) { WriteBytes(d.File("big"), std::string(11, 'x')); return d.File("big"); },
       10, Kind::TooLarge, EFBIG, "larger than 10 bytes"},
      {"nonempty, cap 0",
       [](const TempDir& d) { WriteBytes(d.File("one"), "x"); return d.File("one"); }, 0, Kind::TooLarge,
       EFBIG, "larger than 0 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = c.make(dir);
    ExpectReadError([&] { files::ReadWholeFile(path, c.cap); }, path, c.kind, c.errorNumber, c.reason);
  }
}

TEST(ReadWholeFile, RefusesAFileItMayNotRead) {
  // Permission bits do not stop root, so the read would succeed and the test would fail for no
  // reason.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
  TempDir dir;
  const std::string path = dir.File("secret.txt");
  WriteBytes(path, "secret");
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  ExpectReadError([&] { files::ReadWholeFile(path, 100); }, path, Kind::Open, EACCES, "Permission denied");
  ExpectReadError([&] { files::ReadFileHead(path, 8); }, path, Kind::Open, EACCES, "Permission denied");
}

TEST(ReadWholeFile, NoticesMoreBytesThanTheSizeSaid) {
  // The kernel's status files are regular, say they are empty, and are not.
  const std::string path = "/proc/self/status";
  struct stat info {};
  // The case needs a regular file that claims size 0; on a system without one there is nothing to
  // test.
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != 0)
    GTEST_SKIP() << "no /proc of the usual kind";
  // With no cap the refusal cannot be TooLarge, so it must come from bytes arriving after the
  // stated size of 0.
  ExpectReadError([&] { files::ReadWholeFile(path, files::kNoSizeCap); }, path, Kind::Changed, 0,
                  "the file grew while it was read");
}

TEST(PieceReader, GivesTheFileInPiecesAndNoticesAChangeOfSize) {
  TempDir dir;
  const std::string path = dir.File("pieces.bin");
  const std::string bytes = EveryByte(10000);
  const struct {
    const char* name;
    std::function<void()> change;  // done to the file once it is open
    std::string reason;            // empty: no error
  } cases[] = {
      {"unchanged", [] {}, ""},
      {"shrank", [&] { std::filesystem::resize_file(path, 5000); }, "the file shrank while it was read"},
      {"grew", [&] { std::filesystem::resize_file(path, 10001); }, "the file grew while it was read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Written anew for each case, since the one before may have left the file 5000 bytes long.
    WriteBytes(path, bytes);
    files::PieceReader file(path);
    EXPECT_EQ(file.size(), bytes.size());
    // Must follow the opening: the reader has already taken 10000 as the size, and the change has
    // to contradict it.
    c.change();
    std::string read;
    char piece[3000];
    // A read of 0 bytes marks the end. Pieces of at most 3000 mean at least four reads for 10000
    // bytes, and the last cannot fill the buffer if the others do.
    auto readAll = [&] {
      for (size_t n; (n = file.Read(piece, sizeof piece)) != 0;) read.append(piece, n);
    };
    if (c.reason.empty()) {
      readAll();
      EXPECT_EQ(read, bytes);
    } else {
      ExpectReadError(readAll, path, Kind::Changed, 0, c.reason);
    }
  }
}

TEST(ReadFileHead, GivesTheFirstBytesOrAllOfAShorterFile) {
  TempDir dir;
  const std::string path = dir.File("head.bin");
  WriteBytes(path, std::string("PK\x03\x04rest", 8));
  EXPECT_EQ(files::ReadFileHead(path, 4), std::string("PK\x03\x04", 4));
  EXPECT_EQ(files::ReadFileHead(path, 8), std::string("PK\x03\x04rest", 8));
  // The count is an upper limit: asking for 100 of 8 bytes gives the 8 and no error.
  EXPECT_EQ(files::ReadFileHead(path, 100), std::string("PK\x03\x04rest", 8));
  EXPECT_EQ(files::ReadFileHead(path, 0), "");
  WriteBytes(path, "");
  EXPECT_EQ(files::ReadFileHead(path, 8), "");
}

TEST(ReadFileHead, RefusesWhatIsNoRegularFile) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
  ExpectReadError([&] { files::ReadFileHead(dir.File("fifo"), 8); }, dir.File("fifo"), Kind::NotRegular, 0,
                  "not a regular file");
  // Linux lets a directory be opened for reading, so it is refused for its type, unlike the
  // missing name below, where the open itself fails.
  ExpectReadError([&] { files::ReadFileHead(dir.Path().string(), 8); }, dir.Path().string(), Kind::NotRegular,
                  EISDIR, "Is a directory");
  ExpectReadError([&] { files::ReadFileHead(dir.File("нет"), 8); }, dir.File("нет"), Kind::Open, ENOENT,
                  "No such file or directory");
}

}  // namespace
