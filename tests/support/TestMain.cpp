// The main of every test program: the embedded application installed as the
// program's entry installs it, and each test starting with no application
// left running by the one before.
#include <gtest/gtest.h>

#include "platform/automation/CallForms.h"
#include "platform/automation/Registry.h"
#include "platform/spreadsheet/Registration.h"

namespace {

// A test that shows the application leaves it running, as a user would find
// it; the next test must not attach to it.
class QuitShownApplications : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override {
    for (const automation::ObjectPtr& app : automation::HeldRunning())
      automation::Call(automation::Value(app), "Quit");
  }
};

}  // namespace

int main(int argc, char** argv) {
  spreadsheet::RegisterApplication();
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new QuitShownApplications);
  return RUN_ALL_TESTS();
}
