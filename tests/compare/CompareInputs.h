#pragma once
// What the tests of `missing` and `compare` make their printouts and
// journals of: five links, journal rows for them, and a folder with the
// engine at hand to write the journal.
#include <gtest/gtest.h>

#include <string>

#include "platform/automation/Apartment.h"
#include "tests/convert/ConvertInputs.h"
#include "tests/support/TempDir.h"
#include "tests/table/TableFixture.h"

namespace compare_test {

// Keys: A 11-1-3, B 12-2-6, C 13-3-9, D 14-4-12 (DERCO), E 15-5-15.
inline const tApoint A = table_test::Record(1, 0), B = table_test::Record(2, 0), C = table_test::Record(3, 0),
                     D = table_test::Record(4, 1), E = table_test::Record(5, 0);

inline convert_test::JournalRow RowOf(const tApoint& p, const std::string& direction) {
  return {p.Ltg1, p.Ltg2, p.PdcLink, direction};
}

class InputsTest : public ::testing::Test {
 protected:
  automation::ApartmentScope apartment;  // WriteJournal saves through the engine
  TempDir dir;
  std::string journal = dir.file("журнал.xlsx");
};

}  // namespace compare_test
