/*
 * Prints the help from one table, in which each entry pairs a shared synopsis with its indented
 * description. The full usage text walks that table between a fixed head and tail. A subcommand's
 * own help looks its entry up by the synopsis and adds the list of check box numbers with their
 * column titles.
 */
#include <cstdio>
#include <string_view>

#include "cli/Commands.h"
#include "cli/Synopses.h"
#include "model/ColumnTitles.h"

namespace {

struct Entry {
  // Also the key that PrintColumnsHelp searches by, so it has to be the same text the subcommand
  // passes in.
  const char* synopsis;
  const char* text;  // indented, ends with a line break
};

// The order here is the order of the printed help.
const Entry kEntries[] = {
    {synopsis::kCommands, R"(      Командный файл MML по журналу кроссировок ЖУРНАЛ (xlsx, xlsm, xls,
      ods, csv): по одной команде <DISPPCMAC:LTG=...> на строку журнала.
      Сохраняется в ФАЙЛ (Windows-1251, CR LF); "-" — стандартный вывод.
)"},
    {synopsis::kConvert, R"(      Перегонка распечатки счётчиков в таблицу статистики ИТОГ.xlsx;
      направления берутся из журнала кроссировок.
      --columns  номера флажков 2..44 выбранных столбцов счётчиков через
                 запятую (по умолчанию все; "" — ни одного); их список
                 с заголовками столбцов — pcmac convert --help
      --report   файл отчёта о недостающих записях; строка отчёта
                 выводится на стандартный вывод
)"},
    {synopsis::kMissing, R"(      Недостающие тракты, по строке на каждый, поля через табуляцию:
      "журнал", LTG, направление — строки журнала, которых нет в
      распечатке, в порядке журнала; затем "распечатка", LTG и пустое
      поле — блоки, которых нет в журнале, в порядке распечатки. Блоки с
      нечитаемым адресом не перечисляются. Итог — на стандартный поток
      ошибок.
)"},
    {synopsis::kCompare, R"(      Что изменилось со СТАРОЙ распечатки: таблица статистики НОВОЙ, как
      её пишет convert, но в ячейках счётчиков разность НОВАЯ − СТАРАЯ
      (рост красным), "нов" у тракта, которого в СТАРОЙ не было в том же
      виде блока, "err" там, где счётчик не прочитан; на третьем листе
      "Пропали" — тракты, которых в НОВОЙ больше нет. На стандартный
      вывод — сколько трактов выросло, сколько новых и сколько пропало.
      --columns  как у convert
)"},
    {synopsis::kView, R"(      Сохранённые книги в окне книги: сортировка по щелчку на заголовке
      столбца, столбец Σ, поиск (Ctrl+F), экспорт в PDF, только тракты
      с авариями. Нужен графический сеанс.
)"},
};

}  // namespace

void PrintUsage(bool toStderr) {
  // Help that was asked for goes to standard output, where it can be piped; after a usage error it
  // goes to standard error and leaves standard output to results.
  FILE* out = toStderr ? stderr : stdout;
  // Written with fputs, so the text is no format string and a percent sign in it would need no
  // doubling.
  std::fputs(R"(pcmac — статистика аварийных счётчиков ИКМ-трактов станции.

Использование:
  pcmac                      оконная программа
)", out);
  // No line break is added after the description, so an entry that lacked its own would run into
  // the next synopsis.
  for (const Entry& entry : kEntries) std::fprintf(out, "  %s\n%s", entry.synopsis, entry.text);
  std::fputs(R"(  pcmac --help | --version

Отчёт о недостающих записях (и оконной программы, и convert без --report)
пишется рядом с программой, в её путь с добавлением ".AAG", если в папку
программы можно писать. Иначе (у программы, установленной в /usr/bin) он
пишется в $XDG_STATE_HOME/pcmac/pcmac.AAG, а без XDG_STATE_HOME — в
~/.local/state/pcmac/pcmac.AAG; недостающие папки создаются.

При ошибке сообщение выводится в стандартный поток ошибок, код возврата
не равен нулю, и ни один файл не остаётся записанным наполовину.
Устройство (терминал, /dev/null) или канал FIFO в роли файла результата
не заменяется: результат пишется в него. Выходной файл, совпадающий с
одним из входных, не принимается.
)", out);
}

void PrintColumnsHelp(const char* synopsis) {
  // Wrapping one side in string_view compares the characters; two plain pointers would compare
  // addresses, which need not match for equal text.
  for (const Entry& entry : kEntries)
    if (std::string_view(entry.synopsis) == synopsis) std::printf("%s\n%s", entry.synopsis, entry.text);
  // puts ends the line itself, so the leading break is what leaves a blank line before the list.
  std::puts("\n      Номера флажков --columns и заголовки их столбцов:");
  for (const std::string& line : ColumnTitleLines()) std::printf("        %s\n", line.c_str());
}

bool AsksForHelp(const std::vector<std::string>& args) {
  // Only a lone flag counts: "--help" alone gives true, while "--help x" gives false and goes on
  // to the ordinary argument parsing.
  return args.size() == 1 && (args[0] == "--help" || args[0] == "-h");
}
