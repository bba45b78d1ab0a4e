// A printout with lines pasted in: convert and missing warn where the shift
// begins, and give the report they always gave.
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

class PlacementCli : public ::testing::Test {
 protected:
  automation::ApartmentScope apartment;
  TempDir dir;
  std::string clean = dir.File("clean.txt");
  std::string shifted = dir.File("shifted.txt");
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
    // Three lines pasted in before the third block, at line 83.
    size_t at = 0;
    for (int line = 0; line < 82; ++line) at = text.find("\r\n", at) + 2;
    WriteBytes(shifted, text.substr(0, at) + "\r\nstray\r\n\r\n" + text.substr(at));
    secondAddress = Block(records[1])[7];
    WriteJournal(journal, rows);
  }
};

TEST_F(PlacementCli, ConvertWarnsAndKeepsItsReport) {
  const ProgramRun before = RunPcmac(dir, {"convert", clean, journal, dir.File("a.xlsx"), "--report", dir.File("a.AAG")});
  const ProgramRun after =
      RunPcmac(dir, {"convert", shifted, journal, dir.File("b.xlsx"), "--report", dir.File("b.AAG")});
  EXPECT_EQ(before.status, 0) << before.err;
  EXPECT_EQ(before.err, "");
  EXPECT_EQ(after.status, 0) << after.err;
  EXPECT_EQ(after.err, "pcmac convert: предупреждение: В распечатке " + shifted +
                           " блоков не на своём месте: 4 (нет KELV4 в 5-й строке блока или <DISPPCMAC:LTG= в 8-й); "
                           "первый начинается в строке 83, ближайший адрес выше — " +
                           secondAddress +
                           ". Их тракты в таблице — строки err. Проверьте, не вставлены ли в распечатку лишние "
                           "строки или не пропущены ли нужные.\n"
                           // The shifted blocks' links are not found either.
                           "pcmac convert: предупреждение: В распечатке " +
                           shifted + " найдены блоки только 2 из 6 трактов журнала кроссировок.\n");
  EXPECT_EQ(after.out, before.out);
  EXPECT_EQ(ReadBytes(dir.File("b.AAG")), ReadBytes(dir.File("a.AAG")));
}

TEST_F(PlacementCli, MissingWarnsToo) {
  const ProgramRun run = RunPcmac(dir, {"missing", shifted, journal});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("pcmac missing: предупреждение: В распечатке " + shifted + " блоков не на своём месте"),
            std::string::npos)
      << run.err;
}

}  // namespace
