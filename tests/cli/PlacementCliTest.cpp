// A printout with lines pasted in: convert steps over those before a block
// and gives the table and report of the clean printout; convert and missing
// name the lines stepped over and where blocks stand out of place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/automation/Apartment.h"
#include "tests/support/ConvertInputs.h"
#include "tests/support/RunPcmac.h"
#include "tests/support/TempDir.h"
#include "tests/support/TableFixture.h"

using namespace convert_test;

namespace {

// Members are built in the order they are declared, and this order matters: the apartment is
// entered before anything else and left last, and dir must exist before the paths that are made
// from it.
class PlacementCli : public ::testing::Test {
 protected:
  automation::ApartmentScope apartment;
  TempDir dir;
  std::string clean = dir.File("clean.txt");
  std::string shifted = dir.File("shifted.txt");
  std::string farShifted = dir.File("far.txt");
  std::string journal = dir.File("журнал.xlsx");
  std::string secondAddress;

  void SetUp() override {
    std::vector<tApoint> records;
    std::vector<JournalRow> rows;
    for (int i = 1; i <= 6; ++i) {
      records.push_back(table_test::Record(i, 0));
      rows.push_back({records.back().Ltg1, records.back().Ltg2, records.back().PdcLink, "Н" + std::to_string(i)});
    }
    const std::string text = PrintoutText(records);
    WriteBytes(clean, text);
    // Lines pasted in before the third block, at line 83: three are stepped
    // over; 45 are more than the marker scan reaches.
    size_t at = 0;
    for (int line = 0; line < 82; ++line) at = text.find("\r\n", at) + 2;
    WriteBytes(shifted, text.substr(0, at) + "\r\nstray\r\n\r\n" + text.substr(at));
    std::string blank;
    for (int line = 0; line < 45; ++line) blank += "\r\n";
    WriteBytes(farShifted, text.substr(0, at) + blank + text.substr(at));
    // The eighth line of the second block holds its address. It is the last one above the pasted
    // lines, which the warning about a misplaced block has to quote.
    secondAddress = Block(records[1])[7];
    WriteJournal(journal, rows);
  }
};

// The text opens with the bracket that closes the line range, so it must follow a range such as
// "(строки 83–85" directly.
const std::string kSkipTest =
    "). Перед каждой из них в строках 1–5 блока не было KELV4 и в 8-й не читался адрес <DISPPCMAC:LTG=, а ниже "
    "стоял KELV4: блок прочитан от строки на 4 выше него. Если такая строка вставлена внутрь блока, его числа "
    "ниже неё прочитаны неверно: сверьте этот тракт с распечаткой.";

TEST_F(PlacementCli, ConvertStepsOverStrayLinesAndNamesThem) {
  const ProgramRun before = RunPcmac(dir, {"convert", clean, journal, dir.File("a.xlsx"), "--report", dir.File("a.AAG")});
  const ProgramRun after =
      RunPcmac(dir, {"convert", shifted, journal, dir.File("b.xlsx"), "--report", dir.File("b.AAG")});
  EXPECT_EQ(before.status, 0) << before.err;
  EXPECT_EQ(before.err, "");
  EXPECT_EQ(after.status, 0) << after.err;
  // The whole error output is compared, so one warning and nothing else is allowed.
  EXPECT_EQ(after.err, "pcmac convert: предупреждение: В распечатке " + shifted +
                           " пропущены строки перед блоками: 3 (строки 83–85" + kSkipTest + "\n");
  EXPECT_EQ(after.out, before.out);
  EXPECT_EQ(ReadBytes(dir.File("b.AAG")), ReadBytes(dir.File("a.AAG")));
  // The books are compared by their cells, since the bytes of an xlsx file also hold the time it
  // was saved.
  const testing_xlsx::Dump read = testing_xlsx::DumpXlsx(dir.File("b.xlsx"));
  const testing_xlsx::Dump expected = testing_xlsx::DumpXlsx(dir.File("a.xlsx"));
  ASSERT_EQ(read.sheets.size(), expected.sheets.size());
  for (size_t s = 0; s < read.sheets.size(); ++s) EXPECT_TRUE(read.sheets[s].cells == expected.sheets[s].cells) << s;
}

TEST_F(PlacementCli, LinesBeyondTheMarkerScanLeaveABlockOutOfPlace) {
  for (const std::string command : {"convert", "missing"}) {
    SCOPED_TRACE(command);
    const std::vector<std::string> args =
        command == "convert"
            ? std::vector<std::string>{"convert", farShifted, journal, dir.File("c.xlsx"), "--report", dir.File("c.AAG")}
            : std::vector<std::string>{"missing", farShifted, journal};
    const ProgramRun run = RunPcmac(dir, args);
    EXPECT_EQ(run.status, 0) << run.err;
    // missing's own summary follows.
    const std::string warning = "pcmac " + command + ": предупреждение: В распечатке " + farShifted +
                           " пропущены строки перед блоками: 4 (строки 124–127" + kSkipTest + " В распечатке " +
                           farShifted +
                           " блоков не на своём месте: 1 (нет KELV4 в 5-й строке блока или <DISPPCMAC:LTG= в 8-й); "
                           "первый начинается в строке 83, ближайший адрес выше — " +
                           secondAddress +
                           ". Их тракты в таблице — строки err. Проверьте, не вставлены ли в распечатку лишние "
                           "строки или не пропущены ли нужные.\n";
    // Only the beginning is compared, because missing adds its summary after the warnings.
    EXPECT_EQ(run.err.substr(0, warning.size()), warning);
  }
}

}  // namespace
