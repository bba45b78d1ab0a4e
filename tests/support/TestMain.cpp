// The main of every test program: it may be started again as a reader's
// helper process, which must not run the tests.
#include <gtest/gtest.h>

#include "platform/spreadsheet/io/ChildProcess.h"

int main(int argc, char** argv) {
  spreadsheet::io::runHelperIfAsked(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
