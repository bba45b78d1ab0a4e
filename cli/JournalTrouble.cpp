/*
 * Turns the English reason the workbook engine gives for a failed open into a Russian cause with
 * advice, and builds the lines that CliPort prints. CauseOf recognises a reason by pieces of its
 * text, so it depends on the engine's wording: when a message there changes, the pieces here have
 * to follow, or the reason ends in the general answer. The role in the line is looked up by path
 * in the subcommand's list.
 */
#include "cli/JournalTrouble.h"

namespace {

struct Cause {
  std::string why;
  std::string advice;
};

bool Holds(const std::string& text, const char* piece) { return text.find(piece) != std::string::npos; }

// The engine's reason ("Cannot open workbook 'e.pdf': not a zip archive")
// in the words of the one who gave the file.
Cause CauseOf(const std::string& reason) {
  // The tests run from top to bottom and the first match wins, so their order is part of the
  // logic.
  if (Holds(reason, ": it is "))
    return {"по содержимому это книга другого формата, чем говорит окончание имени",
            "Исправьте окончание имени (xlsx, xlsm, xls, ods или csv) или сохраните журнал заново."};
  // Must stay above the test for a damaged book: "not a zip archive" also holds "zip", and further
  // down it would be told as damage instead of a file that is no workbook.
  if (Holds(reason, "not a text file") || Holds(reason, "not a zip archive") || Holds(reason, "neither an Excel") ||
      Holds(reason, "not an Excel workbook") || Holds(reason, "not an OpenDocument") || Holds(reason, "not a "))
    return {"это не книга: журнал должен быть xlsx, xlsm, xls, ods или csv",
            "Укажите журнал кроссировок или сохраните его в программе электронных таблиц в одном из этих форматов."};
  if (Holds(reason, "password"))
    return {"книга защищена паролем", "Снимите пароль в программе электронных таблиц и сохраните журнал заново."};
  if (Holds(reason, "the file is empty")) return {"файл пуст", "Укажите журнал кроссировок с его строками."};
  if (Holds(reason, "no sheets")) return {"в книге нет ни одного листа", "Укажите журнал кроссировок."};
  // Size limits and running out of memory get one answer, since the user's remedy is the same:
  // keep just the journal's sheet.
  if (Holds(reason, "more than") || Holds(reason, "larger than") || Holds(reason, "too large") ||
      Holds(reason, "too many") || Holds(reason, "out of memory"))
    return {"книга больше, чем может быть журнал кроссировок",
            "Оставьте в ней только лист журнала и сохраните её заново."};
  if (Holds(reason, "XML") || Holds(reason, "damaged") || Holds(reason, "malformed") || Holds(reason, "has no part") ||
      Holds(reason, "is not a worksheet") || Holds(reason, "DOCTYPE") || Holds(reason, "zip"))
    return {"книга повреждена", "Откройте её в программе электронных таблиц и сохраните заново."};
  // Reached by a reason that holds none of the pieces, so each failure still gets a cause and
  // advice.
  return {"книгу не удалось прочитать", "Откройте её в программе электронных таблиц и сохраните заново как xlsx."};
}

// Compares the strings, not the files: "j.xlsx" and "./j.xlsx" do not match. The fallback word is
// in the accusative, as the roles are, to fit the sentence around it.
std::string RoleOf(const SubcommandFiles& files, const std::string& path) {
  for (const FileRole& file : files.files)
    if (file.path == path) return file.role;
  return "книгу";
}

}  // namespace

std::string WorkbookTroubleLine(const SubcommandFiles& files, const std::string& path, const std::string& reason) {
  const Cause cause = CauseOf(reason);
  return "pcmac " + files.command + ": Не могу открыть файл — " + RoleOf(files, path) + " «" + path +
         "»: " + cause.why + ". " + cause.advice;
}

std::string JournalCellLine(const SubcommandFiles& files, const std::string& path, const std::string& cell,
                            const std::string& meaning) {
  // The meaning is the subject of "должен быть", so it has to be a masculine noun phrase in the
  // nominative, such as "второй номер LTG".
  return "pcmac " + files.command + ": журнал кроссировок «" + path + "», ячейка " + cell + ": " + meaning +
         " должен быть целым числом. Исправьте ячейку: журнал читается с 3-й строки до первой пустой ячейки " +
         "столбца A, и в столбцах A, B и C каждой его строки стоят целые числа.";
}
