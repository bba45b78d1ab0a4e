// The main of every test program. It may be started again as a reader's
// helper process, which must not run the tests; it installs the embedded
// application as the program's entry does; and each test starts with no
// application left running by the one before.
#include <gtest/gtest.h>

#include "excel/HeldApplications.h"
#include "platform/spreadsheet/Registration.h"
#include "platform/spreadsheet/io/ChildProcess.h"

namespace {

// A test that shows the application leaves it running, as a user would find
// it; the next test must not attach to it.
class QuitShownApplications : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override { QuitHeldApplications(); }
};

}  // namespace

int main(int argc, char** argv) {
  spreadsheet::io::RunHelperIfAsked(argc, argv);
  spreadsheet::RegisterApplication();
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new QuitShownApplications);
  return RUN_ALL_TESTS();
}
