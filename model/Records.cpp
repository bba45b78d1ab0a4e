/*
 * Puts a record into its unread state by overwriting all its fields, so no earlier values survive.
 */
#include "model/Records.h"

void tApoint::InitErr() {
  Direction = "err";
  Layout = 0;
  Ltg1 = Ltg2 = PdcLink = -1;
  for (int32_t* row : {Ain, Syn, Ssyn, DBit, SdBit, SnBit, IncLoss, AisMult, Erco})
    for (int i = 0; i < 4; ++i) row[i] = -1;
  Hdb35Seconds = Hdb35Minutes = Hdb33Seconds = Hdb33Minutes = -1;
  CapctlBlocking = CapctlRelease = Slip = -1;
}
