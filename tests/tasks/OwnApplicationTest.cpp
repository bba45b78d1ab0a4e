// Our own tools run in an application of their own: the running one, where
// a conversion works, keeps its books and its active book whatever a
// comparison, a search for missing links or a trend adds or activates.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "excel/Excel_Class.h"
#include "platform/automation/Apartment.h"
#include "platform/automation/CallForms.h"
#include "platform/automation/Registry.h"
#include "platform/spreadsheet/Application.h"
#include "tasks/ComparisonTask.h"
#include "tasks/MissingLinksTask.h"
#include "tasks/TrendTask.h"
#include "tests/support/ScriptedPort.h"

using namespace automation;

namespace {

const std::string kPrintout = PCMAC_SOURCE_DIR "/samples/printout.txt";
const std::string kJournal = PCMAC_SOURCE_DIR "/samples/journal.xlsx";

// The application the tool read its printout in, and what it handed over.
class KeptResult : public GivenFiles {
 public:
  using GivenFiles::GivenFiles;
  void PrintoutRead(const Excel_Class& excel) override { workedIn = excel.App; }
  void TableWritten(const Excel_Class&, const TaskResult& made) override { result = made; }
  Value workedIn;
  std::optional<TaskResult> result;
};

struct Tool {
  const char* name;
  bool makesBook;
  std::function<void(UserPort&, KeptResult&, Value application)> run;
};

void PrintTo(const Tool& tool, std::ostream* out) { *out << tool.name; }

const Tool kTools[] = {
    {"comparison", true,
     [](UserPort& port, KeptResult& steps, Value app) { RunComparisonTask(port, steps, kPrintout, app); }},
    {"missing_links", false, [](UserPort& port, KeptResult& steps, Value app) { RunMissingLinksTask(port, steps, app); }},
    {"trend", true,
     [](UserPort& port, KeptResult& steps, Value app) { RunTrendTask(port, steps, {kPrintout, kPrintout}, app); }},
};

class OwnApplication : public ::testing::TestWithParam<Tool> {
 protected:
  ApartmentScope apartment;
  Value running{CreateObject("Excel.Application")};
  ScriptedPort port;
  KeptResult steps{kPrintout, kJournal};

  void SetUp() override { Read(Read(running, "WorkBooks"), "Add"); }

  // The running application as a conversion left it: one book, "Книга1", the active one.
  void ExpectRunningUntouched() {
    EXPECT_EQ(Read(Read(running, "WorkBooks"), "Count").AsInt(), 1);
    EXPECT_EQ(Read(Read(running, "ActiveWorkbook"), "Name").AsText(), "Книга1");
  }
};

}  // namespace

TEST_P(OwnApplication, WorksInTheApplicationItIsGiven) {
  const Value own{ObjectPtr(spreadsheet::Application::Create())};
  GetParam().run(port, steps, own);
  EXPECT_EQ(steps.workedIn.AsObject(), own.AsObject());
  ExpectRunningUntouched();
  EXPECT_EQ(GetActiveObject("Excel.Application"), running.AsObject());
  ASSERT_EQ(steps.result.has_value(), GetParam().makesBook);
  if (!steps.result) return;
  EXPECT_EQ(steps.result->app.AsObject(), own.AsObject());
  EXPECT_EQ(Read(Read(own, "ActiveWorkbook"), "Name").AsText(), Read(steps.result->book, "Name").AsText());
}

TEST_P(OwnApplication, GivenNoneMakesANewOne) {
  GetParam().run(port, steps, {});
  ASSERT_TRUE(steps.workedIn.IsObject());
  EXPECT_NE(steps.workedIn.AsObject(), running.AsObject());
  ExpectRunningUntouched();
  ASSERT_EQ(steps.result.has_value(), GetParam().makesBook);
  if (steps.result) {
    EXPECT_NE(steps.result->app.AsObject(), running.AsObject());
  }
}

INSTANTIATE_TEST_SUITE_P(Tools, OwnApplication, ::testing::ValuesIn(kTools),
                         [](const auto& info) { return std::string(info.param.name); });
