// `pcmac convert --help` and `pcmac compare --help` list the --columns
// numbers with their columns' titles, as the table's layout has them.
#include <gtest/gtest.h>

#include <string>

#include "model/ColumnTitles.h"
#include "tests/support/RunPcmac.h"
#include "tests/support/TempDir.h"

namespace {

TEST(ColumnsHelp, ListsEveryNumberWithItsTitles) {
  const std::vector<std::string> lines = ColumnTitleLines();
  ASSERT_EQ(lines.size(), 43u);
  EXPECT_EQ(lines.front(), "2 = AIN 12-50MS");
  EXPECT_EQ(lines[8], "10 = SSYN 12-50MS (на втором листе: DAIS 12-50MS)");
  EXPECT_EQ(lines[16], "18 = SD-BIT 12-50MS (только на первом листе)");
  EXPECT_EQ(lines.back(), "44 = SLIP COUNTER VALUE");
  TempDir dir;
  for (const char* command : {"convert", "compare"}) {
    const ProgramRun run = RunPcmac(dir, {command, "--help"});
    EXPECT_EQ(run.status, 0) << command;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find(std::string("pcmac ") + command), std::string::npos) << run.out;
    for (const std::string& line : lines)
      EXPECT_NE(run.out.find("        " + line + "\n"), std::string::npos) << command << ": " << line;
  }
}

}  // namespace
