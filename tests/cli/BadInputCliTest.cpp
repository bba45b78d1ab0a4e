// Inputs that are not what a user means to give, through `pcmac commands`
// and `pcmac convert` as a user runs them. Each gives a correct result, or a
// message saying what is wrong and a non-zero exit with every output file
// absent or as it was; never a crash or a hang.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "model/Records.h"
#include "platform/text/Utf8.h"
#include "tests/support/PrintoutText.h"
#include "tests/support/RunPcmac.h"
#include "tests/support/TempDir.h"
#include "tests/support/XlsxDump.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kJournals = std::string(PCMAC_FIXTURES) + "/journal/";
// Far past any honest run, even under the sanitizers: only a hang gets there.
constexpr auto kTimeLimit = 240s;
// Excel's limit of a cell's text, which the saved table keeps to.
constexpr size_t kCellCharacters = 32767;

struct Link {
  int32_t ltg1, ltg2, pdc;
  std::string direction;
};

std::string Repeat(const std::string& piece, size_t times) {
  std::string text;
  for (size_t i = 0; i < times; ++i) text += piece;
  return text;
}

std::string CommandOf(const Link& l) {
  return "<DISPPCMAC:LTG=" + std::to_string(l.ltg1) + "-" + std::to_string(l.ltg2) +
         ",PDCLNK=" + std::to_string(l.pdc) + ";";
}

// The DISPPCMAC lines of a command file, in order.
std::vector<std::string> CommandsIn(const std::string& file) {
  std::vector<std::string> commands;
  std::istringstream lines(file);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("<DISPPCMAC:", 0) == 0) commands.push_back(line.substr(0, line.find('\r')));
  return commands;
}

// One standard block per link, as the exchange prints them.
std::string PrintoutFor(const std::vector<Link>& links) {
  std::vector<printout::Block> blocks;
  for (size_t i = 0; i < links.size(); ++i) {
    tApoint p = printout::SamplePoint(static_cast<int>(i) + 1);
    p.Ltg1 = links[i].ltg1;
    p.Ltg2 = links[i].ltg2;
    p.PdcLink = links[i].pdc;
    blocks.push_back(printout::StandardBlock(p));
  }
  return printout::Join(blocks, 4, "\r\n");
}

// A run that ended by itself, neither by a signal (a crash, a sanitizer's
// abort) nor at the time limit.
void ExpectEndedByItself(const ProgramRun& run) {
  EXPECT_FALSE(run.timedOut) << "still running after " << kTimeLimit.count() << " s";
  EXPECT_NE(run.status, -1) << "ended by a signal: " << run.err;
}

class BadInput : public ::testing::Test {
 protected:
  TempDir dir;
  const std::string printout = dir.File("распечатка.txt");
  const std::string commands = dir.File("команды.txt");
  const std::string table = dir.File("итог.xlsx");
  const std::string report = dir.File("pcmac.AAG");

  // Both subcommands must refuse the journal with every piece of message,
  // first with no output files, then with older ones that must stay.
  void ExpectJournalRefused(const std::string& journal, const std::vector<std::string>& message) {
    WriteBytes(printout, PrintoutFor({{5, 12, 3, ""}}));
    ExpectRefused({"commands", journal, commands}, {commands}, message);
    ExpectRefused({"convert", printout, journal, table, "--report", report}, {table, report}, message);
  }

  void ExpectRefused(const std::vector<std::string>& args, const std::vector<std::string>& outputs,
                     const std::vector<std::string>& message) {
    for (bool older : {false, true}) {
      SCOPED_TRACE(args.front() + (older ? " over older files" : " with no output files"));
      for (const std::string& out : outputs) {
        fs::remove(out);
        if (older) WriteBytes(out, "older " + out);
      }
      const ProgramRun run = RunPcmac(dir, args, kTimeLimit);
      ExpectEndedByItself(run);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.out, "");
      for (const std::string& piece : message) EXPECT_NE(run.err.find(piece), std::string::npos) << run.err;
      for (const std::string& out : outputs) {
        if (older)
          EXPECT_EQ(ReadBytes(out), "older " + out);
        else
          EXPECT_FALSE(fs::exists(out)) << out;
        fs::remove(out);
      }
    }
  }

  // Both subcommands read the journal as these links: the command file has
  // one command per link, the table their directions as a cell keeps them.
  void ExpectJournalRead(const std::string& journal, const std::vector<Link>& links) {
    for (const std::string& out : {commands, table, report}) fs::remove(out);
    const ProgramRun made = RunPcmac(dir, {"commands", journal, commands}, kTimeLimit);
    ExpectEndedByItself(made);
    ASSERT_EQ(made.status, 0) << made.err;
    std::vector<std::string> expected;
    for (const Link& l : links) expected.push_back(CommandOf(l));
    EXPECT_EQ(CommandsIn(ReadBytes(commands)), expected);

    WriteBytes(printout, PrintoutFor(links));
    const ProgramRun converted = RunPcmac(dir, {"convert", printout, journal, table, "--report", report}, kTimeLimit);
    ExpectEndedByItself(converted);
    ASSERT_EQ(converted.status, 0) << converted.err;
    EXPECT_EQ(converted.out, "В команднике не хватает 0  колл-ва записей\n");
    const testing_xlsx::Dump book = testing_xlsx::DumpXlsx(table);
    const testing_xlsx::DumpedSheet& sheet = book.GetSheet("Лист1");
    for (size_t i = 0; i < links.size(); ++i) {
      const std::string row = std::to_string(i + 4);
      const std::string& direction = links[i].direction;
      size_t end = 0;
      for (size_t characters = 0; end < direction.size() && characters < kCellCharacters; ++characters)
        text::DecodeUtf8(direction, end);
      EXPECT_EQ(sheet.cells.at("A" + row).value, direction.substr(0, end)) << "direction of row " << row;
      EXPECT_EQ(sheet.cells.at("B" + row).value,
                std::to_string(links[i].ltg1) + "-" + std::to_string(links[i].ltg2) + "-" +
                    std::to_string(links[i].pdc));
    }
  }
};

}  // namespace

TEST_F(BadInput, JournalsOfUnusualCells) {
  const std::string longText = Repeat("Ж", 100000);
  const auto cell = [](const std::string& file, const std::string& at, const std::string& meaning) {
    return "журнал кроссировок «" + kJournals + file + "», ячейка " + at + ": " + meaning + " должен быть целым числом";
  };
  struct Case {
    const char* file;
    std::vector<Link> links;           // what the journal reads as
    std::vector<std::string> message;  // or why it cannot be read
  } cases[] = {
      // The results a spreadsheet program saved with the formulas.
      {"formula_cached.xlsx", {{5, 12, 2, "Москва-Центр"}, {7, 1, 30, "Тверь"}}, {}},
      // A date is no LTG number, whatever day it counts to.
      {"date_cell.xlsx",
       {},
       {cell("date_cell.xlsx", "A3", "первый номер LTG"), "'2024-03-14' is not a valid integer value"}},
      {"bool_cell.xlsx",
       {},
       {cell("bool_cell.xlsx", "B3", "второй номер LTG"), "'TRUE' is not a valid integer value"}},
      // The journal is the first sheet, shown or not.
      {"hidden_first.xlsx", {{5, 12, 3, "Скрытый лист"}}, {}},
      // A merged cell keeps its value in its first cell: A4 is empty and
      // ends the journal, B3 is empty and no number.
      {"merged_down.xlsx", {{5, 12, 3, "Первая"}}, {}},
      {"merged_across.xlsx",
       {},
       {cell("merged_across.xlsx", "B3", "второй номер LTG"), "'' is not a valid integer value"}},
      {"long_direction.xlsx", {{5, 12, 3, longText}, {7, 1, 30, "Тверь"}}, {}},
      {"long_number.xlsx",
       {},
       {cell("long_number.xlsx", "A3", "первый номер LTG"), "'" + Repeat("Ж", 64) + "…' is not a valid integer value"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    if (c.message.empty())
      ExpectJournalRead(kJournals + c.file, c.links);
    else
      ExpectJournalRefused(kJournals + c.file, c.message);
  }
}

// One test per subcommand, so that each has the whole time of a test.
class FullColumnJournal : public BadInput, public ::testing::WithParamInterface<std::string> {};

TEST_P(FullColumnJournal, IsRefusedInBoundedTimeAndMemory) {
  const std::string journal = dir.File("журнал.csv");
  {
    std::ofstream out(journal, std::ios::binary);
    for (int row = 1; row <= 1048576; ++row) out << row << "\r\n";
    ASSERT_TRUE(out.flush());
  }
  WriteBytes(printout, PrintoutFor({{5, 12, 3, ""}}));
  const bool convert = GetParam() == "convert";
  const std::vector<std::string> args =
      convert ? std::vector<std::string>{"convert", printout, journal, table, "--report", report}
              : std::vector<std::string>{"commands", journal, commands};
  const ProgramRun run = RunPcmac(dir, args, kTimeLimit);
  ExpectEndedByItself(run);
  EXPECT_EQ(run.status, 1);
  for (const std::string& piece : {"В журнале кроссировок " + journal + " больше строк, чем может быть в журнале",
                                   std::string("до последней строки листа (1048576)")})
    EXPECT_NE(run.err.find(piece), std::string::npos) << run.err;
  // Reading it takes about 750 MB under AddressSanitizer; 2 GB is far past
  // what it needs and far below a runaway.
  EXPECT_LT(run.maxRssKb, 2L << 20);
  EXPECT_FALSE(fs::exists(convert ? table : commands));
  EXPECT_FALSE(fs::exists(report));
}

INSTANTIATE_TEST_SUITE_P(Subcommands, FullColumnJournal, ::testing::Values("commands", "convert"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST_F(BadInput, PrintoutsThatAreNoReadableFile) {
  const std::string journal = kJournals + "two_rows.xlsx";
  // A printout in a folder of its own, and the outputs where anyone may write.
  ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
  const std::string outputs = dir.File("итоги");
  fs::create_directory(outputs);
  ASSERT_EQ(chmod(outputs.c_str(), 0777), 0);
  const std::string out = outputs + "/итог.xlsx", aag = outputs + "/pcmac.AAG";

  const std::string folder = dir.File("папка.txt");
  fs::create_directory(folder);
  const std::string fifo = dir.File("канал.txt");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const std::string secret = dir.File("закрытая.txt");
  WriteBytes(secret, PrintoutFor({{5, 12, 3, ""}}));
  ASSERT_EQ(chmod(secret.c_str(), 0600), 0);

  // Root reads any file: the unreadable one is tried as nobody.
  std::vector<std::string> asOther;
  if (geteuid() == 0) {
    asOther = {"/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"};
  } else {
    ASSERT_EQ(chmod(secret.c_str(), 0), 0);
  }
  // A folder and a file that may not be read are named before anything is
  // read; a FIFO only when the read finds it is none.
  const std::string opening = "pcmac convert: Не могу открыть файл — распечатку «";
  const struct {
    const std::string& path;
    std::string message;
    bool otherUser;
  } cases[] = {
      {folder, opening + folder + "»: это папка, а не файл. Укажите имя файла в этой папке.", false},
      {fifo, "Не могу прочитать файл распечатки " + fifo + ": not a regular file", false},
      {secret, opening + secret + "»: нет прав доступа. Попросите права на чтение или скопируйте файл к себе.", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::vector<std::string> command = {PCMAC_BINARY, "convert", c.path, journal, out, "--report", aag};
    if (c.otherUser && !asOther.empty()) {
      if (!fs::exists(asOther.front())) GTEST_SKIP() << "no setpriv to run pcmac as nobody";
      std::vector<std::string> probe = asOther;
      probe.insert(probe.end(), {PCMAC_BINARY, "--version"});
      if (RunProgram(dir, probe.front(), {probe.begin() + 1, probe.end()}).status != 0)
        GTEST_SKIP() << "nobody may not run " << PCMAC_BINARY << " here";
      command.insert(command.begin(), asOther.begin(), asOther.end());
    }
    for (bool older : {false, true}) {
      SCOPED_TRACE(older ? "over older files" : "with no output files");
      if (older) {
        WriteBytes(out, "older table");
        WriteBytes(aag, "older report");
      }
      const ProgramRun run = RunProgram(dir, command.front(), {command.begin() + 1, command.end()}, nullptr, kTimeLimit);
      ExpectEndedByItself(run);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.out, "");
      EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
      if (older) {
        EXPECT_EQ(ReadBytes(out), "older table");
        EXPECT_EQ(ReadBytes(aag), "older report");
      } else {
        EXPECT_FALSE(fs::exists(out));
        EXPECT_FALSE(fs::exists(aag));
      }
      fs::remove(out);
      fs::remove(aag);
    }
  }
}
