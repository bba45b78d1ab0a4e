/*
 * Goes between errno values and words through one table, kCauses. RussianCause looks a number up
 * in it and falls back on the system's text. ErrorNumberIn works the other way, from a message to
 * a number, and apart from the FIFO reason it recognises just the numbers listed, so adding a row
 * widens both.
 */
#include "platform/files/RussianCause.h"

#include <cerrno>
#include <system_error>

#include "platform/files/FileError.h"

namespace files {

namespace {

struct Cause {
  int errorNumber;
  const char* words;
};

const Cause kCauses[] = {
    {ENOENT, "файла нет"},
    {EISDIR, "это папка, а не файл"},
    {ENOTDIR, "часть пути — не папка"},
    {EACCES, "нет прав доступа"},
    {EPERM, "нет прав доступа"},
    {EROFS, "файловая система только для чтения"},
    {ENOSPC, "на диске нет места"},
    {EDQUOT, "исчерпана дисковая квота"},
    {EFBIG, "файл больше допустимого размера"},
    {ENAMETOOLONG, "слишком длинное имя"},
    {ELOOP, "слишком много символических ссылок"},
    {EIO, "ошибка ввода-вывода"},
    {ENXIO, "канал никто не читает"},
    {ETXTBSY, "файл занят"},
    {EMFILE, "открыто слишком много файлов"},
    {ENOMEM, "не хватает памяти"},
};

std::string SystemText(int errorNumber) { return std::error_code(errorNumber, std::generic_category()).message(); }

}  // namespace

std::string RussianCause(int errorNumber) {
  for (const Cause& cause : kCauses)
    if (cause.errorNumber == errorNumber) return cause.words;
  // Appended rather than "(" + text: GCC 12 warns falsely on the latter.
  std::string text = "(";
  text += SystemText(errorNumber);
  text += ')';
  return text;
}

int ErrorNumberIn(const std::string& message) {
  // Our own reason, where the system's text would mislead.
  if (message.find(kNobodyReadsReason) != std::string::npos) return ENXIO;
  // Searches for the system's text, not the table's own words. The first row whose text occurs
  // wins, so the table's order decides when a message holds two.
  for (const Cause& cause : kCauses)
    if (message.find(SystemText(cause.errorNumber)) != std::string::npos) return cause.errorNumber;
  return 0;
}

}  // namespace files
