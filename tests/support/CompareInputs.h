#pragma once
// What the tests of `missing` and `compare` make their printouts and
// journals of: five links, journal rows for them, and a folder with the
// engine at hand to write the journal.
#include <gtest/gtest.h>

#include <string>

#include "platform/automation/Apartment.h"
#include "tests/support/ConvertInputs.h"
#include "tests/support/TempDir.h"
#include "tests/support/TableFixture.h"

namespace compare_test {

// Keys: A 11-1-3, B 12-2-6, C 13-3-9, D 14-4-12 (DERCO), E 15-5-15.
inline const tApoint A = table_test::Record(1, 0), B = table_test::Record(2, 0), C = table_test::Record(3, 0),
                     D = table_test::Record(4, 1), E = table_test::Record(5, 0);

// Every counter that holds a value moved by `by` (none may reach -1).
inline tApoint Moved(tApoint p, int by) {
  for (int32_t* row : {p.Ain, p.Syn, p.Ssyn, p.DBit, p.SdBit, p.SnBit, p.IncLoss, p.AisMult, p.Erco})
    for (int k = 0; k < 4; ++k)
      if (row[k] != -1) row[k] += by;
  for (int32_t* v : {&p.Hdb35Seconds, &p.Hdb35Minutes, &p.Hdb33Seconds, &p.Hdb33Minutes, &p.CapctlBlocking,
                     &p.CapctlRelease, &p.Slip})
    if (*v != -1) *v += by;
  return p;
}

inline convert_test::JournalRow RowOf(const tApoint& p, const std::string& direction) {
  return {p.Ltg1, p.Ltg2, p.PdcLink, direction};
}

class InputsTest : public ::testing::Test {
 protected:
  automation::ApartmentScope apartment;  // WriteJournal saves through the engine
  TempDir dir;
  std::string journal = dir.File("журнал.xlsx");
};

}  // namespace compare_test
