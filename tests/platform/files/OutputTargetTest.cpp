// Outputs that are not regular files are written into and stay what they
// are; what cannot take a file is refused before anything is written.
#include "platform/files/OutputTarget.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/files/AtomicFile.h"
#include "tests/platform/files/ExpectFileError.h"
#include "tests/support/NonRegularFiles.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using files::OutputKind;
using non_regular::FifoReader;
using non_regular::IsKind;
using non_regular::MakeFifo;
using non_regular::MakeNode;
using non_regular::TerminalReader;
using testing_files::ExpectFileError;
using Names = std::set<std::string>;

std::string EveryByte(size_t size) {
  std::string bytes(size, '\0');
  // As 7 and 256 share no factor, each run of 256 bytes holds every value once, zero and line ends
  // included: index 37 gives 259 % 256 = 3. A byte changed, dropped or translated on the way shows
  // up in the comparison.
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 % 256);
  return bytes;
}

// Writes bytes as a workbook writer would: by name into the temporary file.
void WriteThroughOutputFile(const std::string& path, const std::string& bytes) {
  // Construction picks the temporary file and Commit delivers it, so errors may come from either;
  // the tests wrap the whole call.
  files::OutputFile out(path);
  WriteBytes(out.TempPath(), bytes);
  out.Commit();
}

using Writer = std::function<void(const std::string& path, const std::string& bytes)>;

struct WriterCase {
  const char* name;
  Writer write;
};

// The tests loop over both ways of writing, so that the two keep the same results and the same
// error messages.
const WriterCase kWriters[] = {
    {"writeFileWhole", [](const std::string& p, const std::string& b) { files::WriteFileWhole(p, b); }},
    {"OutputFile", WriteThroughOutputFile},
};

TEST(ClassifyOutput, SaysHowEachKindOfPathIsWritten) {
  TempDir dir;
  WriteBytes(dir.File("old.txt"), "old");
  fs::create_directory(dir.File("real"));
  WriteBytes(dir.File("real/data.txt"), "data");
  fs::create_symlink("real/data.txt", dir.File("link.txt"));
  MakeNode(dir.File("null"), S_IFCHR, non_regular::kNullDevice);
  MakeFifo(dir.File("fifo"));
  fs::create_symlink("fifo", dir.File("link-to-fifo"));
  const struct {
    std::string path;
    OutputKind kind;
    std::string written;  // where a replacement goes, or the path written into
  } cases[] = {
      {dir.File("new.txt"), OutputKind::Replaced, dir.File("new.txt")},
      {dir.File("old.txt"), OutputKind::Replaced, dir.File("old.txt")},
      {dir.File("link.txt"), OutputKind::Replaced, fs::canonical(dir.File("real/data.txt")).string()},
      {dir.File("no-folder/new.txt"), OutputKind::Replaced, dir.File("no-folder/new.txt")},
      {dir.File("null"), OutputKind::WrittenInto, dir.File("null")},
      {dir.File("fifo"), OutputKind::WrittenInto, dir.File("fifo")},
      {dir.File("link-to-fifo"), OutputKind::WrittenInto, dir.File("link-to-fifo")},
      {"-", OutputKind::StandardOutput, "-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // A link to a regular file is resolved, since the replacement must land beside the real file.
    // A link to a FIFO keeps its own path, because opening it follows the link anyway. A missing
    // folder is not refused at this stage; the write itself reports it.
    const files::OutputTarget target = files::ClassifyOutput(c.path);
    EXPECT_EQ(target.kind, c.kind);
    EXPECT_EQ(target.path, c.written);
  }
}

TEST(ClassifyOutput, RefusesWhatCannotTakeAFile) {
  TempDir dir;
  fs::create_directory(dir.File("folder"));
  fs::create_symlink("folder", dir.File("link-to-folder"));
  non_regular::BoundSocket socket(dir.File("socket"));
  MakeNode(dir.File("disk"), S_IFBLK, non_regular::kBlockDeviceWithoutDriver);
  const struct {
    std::string path;
    int errorNumber;
    std::string reason;  // the system's text when empty
  } cases[] = {
      {"", ENOENT, ""},
      {dir.File("folder"), EISDIR, ""},
      {dir.File("link-to-folder"), EISDIR, ""},
      {dir.File("not-yet/"), EISDIR, ""},
      {dir.File("socket"), ENXIO, "it is a socket, which takes no file"},
      {dir.File("disk"), EPERM, "it is a block device, which is not written over with a file"},
  };
  // Taken once all the nodes exist, so that any difference later comes from the writers.
  const Names before = dir.Entries();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // The classification and both writers must refuse with the same error and reason, so a user
    // reads one message whichever way the output is made.
    ExpectFileError(c.path, c.errorNumber, [&] { files::ClassifyOutput(c.path); }, c.reason);
    for (const WriterCase& writer : kWriters) {
      SCOPED_TRACE(writer.name);
      ExpectFileError(c.path, c.errorNumber, [&] { writer.write(c.path, "data"); }, c.reason);
    }
  }
  EXPECT_EQ(dir.Entries(), before);
  EXPECT_TRUE(IsKind(dir.File("socket"), S_IFSOCK));
  EXPECT_TRUE(IsKind(dir.File("disk"), S_IFBLK));
}

TEST(WriteIntoDevice, TheNodeStaysADeviceAndNothingIsLeftBeside) {
  const std::string bytes = EveryByte(300000);
  for (const WriterCase& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    TempDir dir;
    MakeNode(dir.File("null"), S_IFCHR, non_regular::kNullDevice);
    fs::create_symlink("null", dir.File("link"));
    writer.write(dir.File("null"), bytes);
    // Writing through the link must reach the device too; a rename would have turned the link, or
    // the node, into a regular file.
    writer.write(dir.File("link"), bytes);
    EXPECT_TRUE(IsKind(dir.File("null"), S_IFCHR));
    EXPECT_TRUE(IsKind(dir.File("link"), S_IFLNK));
    EXPECT_EQ(dir.Entries(), (Names{"link", "null"}));
  }
}

TEST(WriteIntoDevice, ATerminalReceivesEveryByte) {
  const std::string bytes = EveryByte(200000);
  for (const WriterCase& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    TempDir dir;
    TerminalReader terminal(dir.File("tty"));
    writer.write(dir.File("tty"), bytes);
    EXPECT_EQ(terminal.Received(bytes.size()), bytes);
    // The path is itself a link to the terminal: IsKind looks at the link, while is_character_file
    // follows it to the device.
    EXPECT_TRUE(IsKind(dir.File("tty"), S_IFLNK));
    EXPECT_TRUE(fs::is_character_file(dir.File("tty")));
    EXPECT_EQ(dir.Entries(), Names{"tty"});
  }
}

TEST(WriteIntoDevice, ADeviceWithoutRoomFailsSayingSo) {
  for (const WriterCase& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    TempDir dir;
    MakeNode(dir.File("full"), S_IFCHR, non_regular::kFullDevice);
    // The node can be classified as an output, so the lack of room has to come back as ENOSPC from
    // the writing and not be lost on the way.
    ExpectFileError(dir.File("full"), ENOSPC, [&] { writer.write(dir.File("full"), "data"); });
    EXPECT_TRUE(IsKind(dir.File("full"), S_IFCHR));
    EXPECT_EQ(dir.Entries(), Names{"full"});
  }
}

TEST(WriteIntoFifo, AReaderReceivesEveryByteAndTheFifoStays) {
  // A million bytes is more than a pipe holds by default on Linux, so the writer must carry on
  // piece by piece while the reader drains it.
  const std::string bytes = EveryByte(1000000);
  for (const WriterCase& writer : kWriters) {
    for (const char* name : {"fifo", "link"}) {
      SCOPED_TRACE(std::string(writer.name) + " " + name);
      TempDir dir;
      MakeFifo(dir.File("fifo"));
      fs::create_symlink("fifo", dir.File("link"));
      // The reader has to be there before the write starts: without one the writers fail at once,
      // as the next test but one helper shows.
      FifoReader reader(dir.File("fifo"));
      writer.write(dir.File(name), bytes);
      EXPECT_EQ(reader.Received(), bytes);
      EXPECT_TRUE(IsKind(dir.File("fifo"), S_IFIFO));
      EXPECT_EQ(dir.Entries(), (Names{"fifo", "link"}));
    }
  }
}

// Should the writer wait for a reader after all, a reader comes after a
// while: the test then fails instead of hanging.
void WhileAReaderComesLate(const std::string& fifo, const std::function<void()>& action) {
  std::atomic<bool> finished{false};
  std::thread lateReader([&] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Looks every 10 ms whether the action has returned, for at most 5 seconds.
    while (!finished && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (finished) return;
    // Opening the FIFO for reading releases a writer blocked in its open. The reader stays until
    // the action returns, and the missing error is then reported by the action's own check.
    FifoReader reader(fifo);
    while (!finished) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  });
  // The action must not throw: leaving here before join() would destroy a running thread and end
  // the program.
  action();
  finished = true;
  lateReader.join();
}

TEST(WriteIntoFifo, WithoutAReaderItFailsAtOnceSayingSo) {
  for (const WriterCase& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    TempDir dir;
    const std::string fifo = dir.File("fifo");
    MakeFifo(fifo);
    WhileAReaderComesLate(fifo, [&] {
      // ENXIO is what the system gives when a FIFO is opened for writing without waiting and has
      // no reader.
      ExpectFileError(fifo, ENXIO, [&] { writer.write(fifo, "data"); }, "nobody reads the FIFO");
    });
    EXPECT_TRUE(IsKind(fifo, S_IFIFO));
    EXPECT_EQ(dir.Entries(), Names{"fifo"});
  }
}

// The workbook is made before it is copied in: its temporary file cannot be
// in /dev, nor in the FIFO's folder for a reader to see.
TEST(WriteIntoFifo, AWorkbooksTemporaryFileIsMadeElsewhereAndRemoved) {
  TempDir dir;
  MakeFifo(dir.File("fifo"));
  FifoReader reader(dir.File("fifo"));
  std::string tempPath;
  {
    // The block ends the output's life before the test asks whether its temporary file is gone.
    files::OutputFile out(dir.File("fifo"));
    tempPath = out.TempPath();
    EXPECT_EQ(fs::path(tempPath).parent_path(), fs::temp_directory_path());
    EXPECT_EQ(out.TempFolder(), fs::temp_directory_path().string());
    EXPECT_EQ(dir.Entries(), Names{"fifo"});
    WriteBytes(out.TempPath(), "made by name");
    out.Commit();
  }
  EXPECT_EQ(reader.Received(), "made by name");
  EXPECT_FALSE(fs::exists(tempPath));
}

// A pipe stands for the standard output while `action` runs; what came out.
std::string StandardOutputOf(const std::function<void()>& action) {
  int ends[2];
  if (::pipe(ends) != 0) throw std::runtime_error("no pipe");
  // Text buffered earlier belongs to the real standard output and must leave before the descriptor
  // is swapped.
  std::fflush(stdout);
  const int saved = ::dup(STDOUT_FILENO);
  ::dup2(ends[1], STDOUT_FILENO);
  ::close(ends[1]);
  std::string out;
  // The pipe is drained while the action runs; with nobody reading, an output larger than the pipe
  // would block it for good.
  std::thread drain([&] {
    char piece[4096];
    // read() returns 0 only once every write end is closed. That is why ends[1] is closed right
    // after it is duplicated, leaving the standard output as the one write end.
    for (ssize_t n; (n = ::read(ends[0], piece, sizeof piece)) > 0;) out.append(piece, static_cast<size_t>(n));
  });
  std::exception_ptr failure;
  try {
    action();
  } catch (...) {
    // The exception is held back so that the standard output is restored and the thread joined
    // first.
    failure = std::current_exception();
  }
  // What printf still buffers must go into the pipe before the old descriptor returns. Restoring
  // it then closes the last write end, which lets the drain finish.
  std::fflush(stdout);
  ::dup2(saved, STDOUT_FILENO);
  ::close(saved);
  // Only after the join is it sound to read out, which the thread has been appending to.
  drain.join();
  ::close(ends[0]);
  if (failure) std::rethrow_exception(failure);
  return out;
}

TEST(WriteStandardOutput, ADashIsTheStandardOutputForText) {
  TempDir dir;
  const std::string bytes = EveryByte(100000);
  EXPECT_EQ(StandardOutputOf([&] {
              // printf may leave its text in the stdio buffer, so the dash output has to respect
              // that buffer for the two to arrive in order.
              std::printf("printed first\n");
              files::WriteFileWhole("-", bytes);
            }),
            "printed first\n" + bytes);
  // OutputFile offers a temporary file to be filled by name, and it refuses the dash already when
  // constructed.
  ExpectFileError("-", EINVAL, [] { files::OutputFile out("-"); }, "the standard output takes text only");
}

}  // namespace
