#pragma once
// The two record types: one block of the counter printout (tApoint) and one
// row of the cross-connection journal (Small_tApoint).
#include <cstdint>
#include <string>

// One PCM link as printed in one block of the counter printout.
struct tApoint {
  std::string Direction;  // empty when read, "err" after InitErr, else the journal's name
  int32_t Layout = 0;     // 0 standard, 1 the layout with a DERCO row
  int32_t Ltg1 = 0;
  int32_t Ltg2 = 0;
  int32_t PdcLink = 0;
  int32_t Ain[4] = {};
  int32_t Syn[4] = {};
  int32_t Ssyn[4] = {};     // DAIS in layout 1
  int32_t DBit[4] = {};     // DSYN in layout 1
  int32_t SdBit[4] = {};    // all -1 in layout 1
  int32_t SnBit[4] = {};
  int32_t IncLoss[4] = {};
  int32_t AisMult[4] = {};  // DERCO in layout 1
  int32_t Erco[4] = {};
  int32_t Hdb35Seconds = 0;
  int32_t Hdb35Minutes = 0;
  int32_t Hdb33Seconds = 0;
  int32_t Hdb33Minutes = 0;
  int32_t CapctlBlocking = 0;
  int32_t CapctlRelease = 0;
  int32_t Slip = 0;

  // Marks a block whose address could not be read: "err", layout 0, every number -1.
  void InitErr();

  bool operator==(const tApoint&) const = default;
};

// One row of the cross-connection journal.
struct Small_tApoint {
  std::string Direction;  // column 4
  int32_t Ltg1 = 0;       // column 1
  int32_t Ltg2 = 0;       // column 2
  int32_t PdcLink = 0;    // column 3
};
