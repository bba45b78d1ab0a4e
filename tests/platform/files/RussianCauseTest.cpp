// The Russian words for why a file failed, and the error number read back
// from a system's English text.
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/files/RussianCause.h"

namespace {

TEST(RussianCause, EachCauseUsersMeetHasItsWords) {
  struct Case {
    int errorNumber;
    const char* words;
  } cases[] = {
      {ENOENT, "файла нет"},
      {EISDIR, "это папка, а не файл"},
      {EACCES, "нет прав доступа"},
      {EROFS, "файловая система только для чтения"},
      {ENOSPC, "на диске нет места"},
      {EFBIG, "файл больше допустимого размера"},
  };
  for (const Case& c : cases) EXPECT_EQ(files::RussianCause(c.errorNumber), c.words) << c.errorNumber;
}

TEST(RussianCause, AnotherCauseKeepsTheSystemsText) {
  EXPECT_EQ(files::RussianCause(EXDEV), "(Invalid cross-device link)");
}

TEST(RussianCause, TheErrorNumberIsFoundInTheSystemsText) {
  EXPECT_EQ(files::ErrorNumberIn("Cannot save workbook 'a.xlsx': No space left on device"), ENOSPC);
  EXPECT_EQ(files::ErrorNumberIn("Cannot create file c: Read-only file system"), EROFS);
  // Our own reason for a FIFO without a reader, which a saved workbook hands on as text.
  EXPECT_EQ(files::ErrorNumberIn("Cannot save workbook 'f': nobody reads the FIFO"), ENXIO);
  EXPECT_EQ(files::ErrorNumberIn("Cannot create file c: the workbook is closed"), 0);
}

}  // namespace
