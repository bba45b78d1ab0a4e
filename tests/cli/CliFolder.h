#pragma once
// What a command-line test starts from: the engine's apartment on this
// thread, a fresh folder, and the printout's place in it.
#include <gtest/gtest.h>

#include <string>

#include "platform/automation/Apartment.h"
#include "tests/support/TempDir.h"

class CliFolder : public ::testing::Test {
 protected:
  automation::ApartmentScope apartment;
  TempDir dir;
  std::string printout = dir.File("PT.PCMAC.txt");
};
