// The helper process that keeps FreeXL's failures away from the caller.
// This test program is its own helper: TestMain runs the helpers below when
// started as one.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "TestFiles.h"
#include "platform/spreadsheet/io/CellStream.h"
#include "platform/spreadsheet/io/ChildProcess.h"
#include "platform/spreadsheet/io/ReadFailure.h"
#include "platform/spreadsheet/io/WorkbookFileError.h"
#include "platform/spreadsheet/io/WorkbookReader.h"

#if defined(__SANITIZE_ADDRESS__)
// Runs small helpers in a child process and checks what comes back through the pipe and how the
// child's end is described. RunHelper starts this same program under a registered helper name, and
// the helper writes records to its output descriptor with CellStreamWriter. In the parent, a
// consumer reads them with CellStreamReader until the stream closes, and RunHelper then returns a
// ChildOutcome. The XlsIsolation tests go through ReadWorkbookFile instead, with real .xls files.
#define UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ASAN 1
#endif
#endif

namespace {

using namespace spreadsheet::io;
using spreadsheet::CellValue;

// One value of each kind, a number, a text and a boolean, at different rows and columns so that
// swapped fields would show. With the sheet and the end mark this makes five records.
void WriteCells(const std::vector<std::string>&, int fd) {
  CellStreamWriter out(fd);
  out.AddSheet("Лист");
  out.AddCell(7, 3, 2.5);
  out.AddCell(8, 1, std::string("Москва"));
  out.AddCell(9, 2, true);
  out.End();
}

// Each argument comes back as a sheet name.
void EchoArgs(const std::vector<std::string>& args, int fd) {
  CellStreamWriter out(fd);
  // An empty argument still makes a sheet record, so a dropped argument shows as a missing name.
  for (const std::string& arg : args) out.AddSheet(arg);
  out.End();
}

// Each descriptor above the output one comes back as a sheet name.
void ListOpenFds(const std::vector<std::string>&, int fd) {
  CellStreamWriter out(fd);
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) throw std::runtime_error("no /proc/self/fd");
  while (const dirent* entry = readdir(dir)) {
    const int open = std::atoi(entry->d_name);
    // Skips the descriptor that opendir itself opened. The entries "." and ".." turn into 0 in
    // atoi and fall out with the standard streams.
    if (open > fd && open != dirfd(dir)) out.AddSheet(entry->d_name);
  }
  closedir(dir);
  out.End();
}

// SIGKILL cannot be caught, so the parent sees a plain death by signal with no exit status.
void KillItself(const std::vector<std::string>&, int) { raise(SIGKILL); }
void AbortItself(const std::vector<std::string>&, int) { std::abort(); }
void Hang(const std::vector<std::string>&, int) {
  // pause returns after a handled signal, so the loop is needed to stay here until the process is
  // killed.
  for (;;) pause();
}
void ThrowError(const std::vector<std::string>&, int) { throw std::runtime_error("helper fails"); }
void WriteLongText(const std::vector<std::string>&, int fd) {
  // 5000 characters, against the limit of 1000 that the reading side sets. No end mark follows.
  CellStreamWriter(fd).AddCell(1, 1, std::string(5000, 'x'));
}

// Objects at namespace scope, so parent and child both have the same names registered: they are
// the same program.
const HelperRegistration kHelpers[] = {
    {"test-cells", WriteCells},     {"test-echo", EchoArgs},        {"test-fds", ListOpenFds},
    {"test-kill", KillItself},      {"test-abort", AbortItself},    {"test-hang", Hang},
    {"test-throw", ThrowError},     {"test-long-text", WriteLongText}};

// Reads nothing, which leaves the outcome to depend on how the child ends.
const auto kIgnoreOutput = [](int) {};

std::vector<CellRecord> ReadAll(int fd) {
  std::vector<CellRecord> got;
  CellStreamReader in(fd, 1000);
  // Closed stops the loop and is not kept, but the End record is. A caller can therefore tell a
  // finished stream from one that broke off.
  for (CellRecord r = in.Next(); r.kind != CellRecord::Closed; r = in.Next()) got.push_back(r);
  return got;
}

std::vector<std::string> SheetNames(const std::vector<CellRecord>& records) {
  std::vector<std::string> names;
  for (const CellRecord& r : records)
    if (r.kind == CellRecord::Sheet) names.push_back(r.text);
  return names;
}

TEST(ChildProcess, CellsCrossThePipeIntact) {
  std::vector<CellRecord> got;
  const ChildOutcome outcome =
      RunHelper("test-cells", {}, [&](int fd) { got = ReadAll(fd); }, 10, 1ull << 30);
  EXPECT_TRUE(outcome.clean) << outcome.description;
  // ASSERT, because the checks below index up to got[4].
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0].kind, CellRecord::Sheet);
  EXPECT_EQ(got[0].text, "Лист");
  EXPECT_EQ(got[1].row, 7u);
  EXPECT_EQ(got[1].column, 3u);
  EXPECT_EQ(got[1].value, CellValue(2.5));
  EXPECT_EQ(got[2].value, CellValue(std::string("Москва")));
  EXPECT_EQ(got[3].value, CellValue(true));
  EXPECT_EQ(got[4].kind, CellRecord::End);
}

TEST(ChildProcess, ArgumentsArriveAsGiven) {
  // Values that a shell or an option parser would alter: a space, an empty string, leading dashes
  // and a lone asterisk. Each must arrive as one unchanged argument.
  const std::vector<std::string> args = {"/tmp/a b/журнал.xls", "", "--pcmac-helper", "-x", "*"};
  std::vector<CellRecord> got;
  const ChildOutcome outcome =
      RunHelper("test-echo", args, [&](int fd) { got = ReadAll(fd); }, 10, 1ull << 30);
  EXPECT_TRUE(outcome.clean) << outcome.description;
  EXPECT_EQ(SheetNames(got), args);
}

// A descriptor opened here without close-on-exec must not reach the helper.
TEST(ChildProcess, OnlyThePipeReachesTheHelper) {
  const int leaky = open("/dev/null", O_RDONLY);
  ASSERT_GE(leaky, 0);
  std::vector<CellRecord> got;
  const ChildOutcome outcome =
      RunHelper("test-fds", {}, [&](int fd) { got = ReadAll(fd); }, 10, 1ull << 30);
  // Closed only after the helper has ended, so the descriptor was open the whole time the child
  // was being started.
  close(leaky);
  EXPECT_TRUE(outcome.clean) << outcome.description;
  EXPECT_EQ(SheetNames(got), std::vector<std::string>{}) << "descriptors left open";
}

// With standard input closed the pipe's write end is descriptor 3 itself.
TEST(ChildProcess, PipeAlreadyOnTheOutputDescriptor) {
  // The copies go to 10 or above to stay clear of the numbers under test, and are close-on-exec so
  // that the helper does not inherit them.
  const int savedIn = fcntl(0, F_DUPFD_CLOEXEC, 10);
  // This fails when descriptor 3 is not open, which is no error. The result is checked only when
  // restoring.
  const int savedThree = fcntl(3, F_DUPFD_CLOEXEC, 10);
  ASSERT_GE(savedIn, 0);
  // A new pipe takes the lowest free numbers. With 1 and 2 in use, the read end becomes 0 and the
  // write end 3.
  close(0);
  close(3);
  std::vector<CellRecord> got;
  ChildOutcome outcome;
  // An exception must not skip the restoring below, or later tests would run without their
  // standard input. Its text is kept for the failure message.
  try {
    outcome = RunHelper("test-cells", {}, [&](int fd) { got = ReadAll(fd); }, 10, 1ull << 30);
  } catch (const std::exception& error) {
    outcome.description = error.what();
  }
  dup2(savedIn, 0);
  close(savedIn);
  if (savedThree >= 0) {
    dup2(savedThree, 3);
    close(savedThree);
  }
  EXPECT_TRUE(outcome.clean) << outcome.description;
  EXPECT_EQ(got.size(), 5u);
}

// A helper, the seconds it is given, and the exact description expected for its end.
struct EndCase {
  const char* helper;
  unsigned seconds;
  const char* description;
};

class HelperEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(HelperEnd, IsDescribed) {
  const ChildOutcome outcome =
      RunHelper(GetParam().helper, {}, kIgnoreOutput, GetParam().seconds, 1ull << 30);
  EXPECT_FALSE(outcome.clean);
  EXPECT_EQ(outcome.description, GetParam().description);
}

// An exception in the helper ends it with status 3 and an unknown name with status 2, so the two
// can be told apart. The hanging helper gets one second, because the test has to wait the limit
// out.
INSTANTIATE_TEST_SUITE_P(
    ChildProcess, HelperEnd,
    ::testing::Values(EndCase{"test-kill", 10, "crashed (Killed)"},
                      EndCase{"test-abort", 10, "crashed (Aborted)"},
                      EndCase{"test-hang", 1, "took longer than 1 seconds"},
                      EndCase{"test-throw", 10, "failed (exit status 3)"},
                      EndCase{"no-such-helper", 10, "failed (exit status 2)"}),
    [](const auto& info) {
      std::string name;
      // gtest does not accept dashes in the names of parameterised tests, so test-kill becomes
      // testkill.
      for (const char c : std::string(info.param.helper))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
      return name;
    });

TEST(ChildProcess, AFailingConsumerKillsTheChild) {
  // The helper never ends by itself and has 600 seconds, so merely waiting for it would take ten
  // minutes. The consumer's own exception must come out of RunHelper with its type kept.
  EXPECT_THROW(RunHelper("test-hang", {}, [](int) { throw ReadFailure("stop"); }, 600, 1ull << 30),
               ReadFailure);
}

TEST(ChildProcess, TextLongerThanTheCapIsRefused) {
  // The reader refuses the text in the parent, while the child itself did nothing wrong.
  EXPECT_THROW(RunHelper("test-long-text", {}, [](int fd) { CellStreamReader(fd, 1000).Next(); },
                         10, 1ull << 30),
               ReadFailure);
}

TEST(XlsIsolation, FreexlMemoryBugOnACraftedFileStaysInTheChild) {
  // Found by the fuzzer: FreeXL 1.0.6 reads before a stack buffer on this file.
  const std::string path = readers_test::Fixture("freexl-overflow.xls");
  try {
    // A crash in this process would end the whole test program. The failure has to arrive as a
    // WorkbookFileError that names the file.
    spreadsheet::ReadWorkbookFile(path);
    ADD_FAILURE() << "the crafted file was read";
  } catch (const spreadsheet::WorkbookFileError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find(path), std::string::npos) << message;
#ifdef UNDER_ASAN
    // Only the sanitizer stops the bad read; a plain build reads garbage on.
    EXPECT_NE(message.find("damaged Excel 97-2003 workbook: its reader "), std::string::npos)
        << message;
#endif
  }
}

void ExpectJournal(const std::string& path) {
  const auto book = spreadsheet::ReadWorkbookFile(path);
  // A failed ASSERT leaves only this function, so the caller goes on to its next round. It also
  // guards the two indexes below.
  ASSERT_EQ(book->Sheets().size(), 2u);
  const auto& links = *book->Sheets()[0];
  EXPECT_EQ(links.Name(), "Links");
  EXPECT_EQ(readers_test::ValueAt(links, "A2"), CellValue(std::string("Москва-Центр")));
  EXPECT_EQ(readers_test::ValueAt(links, "B3"), CellValue(std::string("Тверь ПЦМ")));
  EXPECT_EQ(readers_test::ValueAt(links, "C3"), CellValue(-0.25));
  EXPECT_EQ(readers_test::ValueAt(*book->Sheets()[1], "B2"), CellValue(1000000.0));
}

// Other threads hold a lock and the allocator's state while the reader starts
// its helper; a forked child could inherit them locked and wait forever.
TEST(XlsIsolation, ReadsWhileOtherThreadsAllocateUnderALock) {
  std::mutex shared;
  std::atomic<bool> stop = false;
  std::atomic<size_t> touched = 0;
  std::vector<std::thread> busy;
  for (size_t i = 0; i < 4; ++i)
    busy.emplace_back([&, i] {
      while (!stop) {
        const std::lock_guard lock(shared);
        // Allocated while the lock is held, so a process started at that moment is likely to meet
        // both in use. The sizes run from 4096 to 7096 bytes.
        std::vector<char> block(4096 + i * 1000, 'x');
        // Using the last byte keeps the block from being optimised away, and the sum shows that
        // the threads did run.
        touched.fetch_add(static_cast<size_t>(block.back()), std::memory_order_relaxed);
      }
    });
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // An error that left the loop would skip the stop and the joins, and destroying running
    // threads ends the program.
    try {
      ExpectJournal(readers_test::Fixture("journal.xls"));
    } catch (const spreadsheet::WorkbookFileError& error) {
      ADD_FAILURE() << error.what();
    }
  }
  // Set before the joins, since the threads loop until they see it.
  stop = true;
  for (std::thread& thread : busy) thread.join();
  EXPECT_GT(touched.load(), 0u) << "the other threads never ran";
}

}  // namespace
