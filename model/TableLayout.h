#pragma once
// The statistics table's layout, written down once: the title rows, the
// direction and link columns, the counters and their groups per sheet, the
// markers a cell may hold, what is highlighted, and the comparison's sheet
// of links gone. The writers lay the table out by it and the workbook
// window reads a table back by it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/ColumnSelections.h"
#include "model/Records.h"

namespace layout {

// Rows and columns count from 1, as the sheet's cells do.
constexpr int kGroupRow = 2;  // group titles, over each group's first selected counter
constexpr int kTitleRow = 3;  // column titles; links from the next row on
constexpr int kFirstLinkRow = kTitleRow + 1;
constexpr int kDirectionColumn = 1;
constexpr int kLinkColumn = 2;
constexpr int kFirstCounterColumn = 3;
inline constexpr std::string_view kDirectionTitle = "Направление";
inline constexpr std::string_view kLinkTitle = "LTG";

// A counter that was not read, or a link whose address was not.
inline constexpr std::string_view kFailed = "err";
// A comparison's link that the earlier printout did not have.
inline constexpr std::string_view kNew = "нов";

// The comparison's third sheet: the links gone, titles in row 1.
constexpr int kGoneSheet = 3;
inline constexpr std::string_view kGoneSheetName = "Пропали";
constexpr int kGoneTitleRow = 1;

// The custom document property that tells what a workbook holds, and its values.
inline constexpr std::string_view kKindProperty = "pcmac.kind";
inline constexpr std::string_view kStatisticsKind = "statistics";
inline constexpr std::string_view kComparisonKind = "comparison";
inline constexpr std::string_view kTrendKind = "trend";

// Counter k (0 .. kCounterColumns - 1, the one CheckBox(k + 2) selects).
const char* CounterTitle(int k);
int32_t CounterValue(const tApoint& p, int k);

// A group of counters: its title on each sheet (null: not on that sheet).
struct Group {
  const char* title[2];
  int first;  // its first counter
  int size;
};
inline constexpr Group kGroups[] = {
    {{"AIN", "AIN"}, 0, 4},           {{"SYN", "SYN"}, 4, 4},
    {{"SSYN", "DAIS"}, 8, 4},         {{"D-BIT", "DSYN"}, 12, 4},
    {{"SD-BIT", nullptr}, 16, 4},     {{"SN-BIT", nullptr}, 20, 4},
    {{"INC LOSS", "INC LOSS"}, 24, 4}, {{"AIS MULT", "DERCO"}, 28, 4},
    {{"ERCO", "ERCO"}, 32, 4},        {{"HDB3-5", "HDB3-5"}, 36, 2},
    {{"HDB3-3", "HDB3-3"}, 38, 2},    {{"CAPCTL", "CAPCTL"}, 40, 2},
    {{"SLIP", "SLIP"}, 42, 1},
};

// Whether the second sheet, the DERCO layout's, carries counter k.
bool OnSecondSheet(int k);

// The selected counters that one sheet (0 or 1) carries, in writing order.
struct SheetColumns {
  int counters[kCounterColumns];
  int count = 0;
  int aisMultAt = 0;  // position in counters where the AIS MULT group starts
};
SheetColumns ColumnsOf(const ColumnSelections& selected, int sheet);

// What makes a counter an alarm.
enum class Alarm {
  NotZero,  // a statistics table: any count
  Rise,     // a comparison: a count above the earlier printout's
};

// Whether the writer highlights (red bold) a cell of a link's row holding
// `text`, in `column` of a table with `counters` counter columns: an unread
// link or counter, and a counter that is an alarm.
bool Highlighted(std::string_view text, int column, int counters, Alarm alarm);

// A counter cell's text as a whole number; nullopt for a marker, an empty
// cell and any other text.
std::optional<long long> CounterNumber(std::string_view text);

}  // namespace layout
