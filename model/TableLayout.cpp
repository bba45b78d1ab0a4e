/*
 * Maps counter indexes to record fields through one table, whose order the header's group list
 * must follow; a compile-time check ties the group sizes to the number of counters. ColumnsOf
 * filters those indexes by selection and sheet, and the list it returns holds indexes that
 * CounterValue accepts. Highlighted works from a cell's finished text instead, so it needs no
 * record.
 */
#include "model/TableLayout.h"

#include <charconv>

namespace layout {

namespace {

using Field = int32_t (*)(const tApoint&);

struct Counter {
  const char* title;  // row 3
  Field field;
};

// Counters in writing order; the n-th is selected by CheckBox(n + 2).
constexpr Counter kCounters[kCounterColumns] = {
    {"12-50MS", [](const tApoint& p) { return p.Ain[0]; }},
    {"50-100MS", [](const tApoint& p) { return p.Ain[1]; }},
    {"100-2000MS", [](const tApoint& p) { return p.Ain[2]; }},
    {">2000MS", [](const tApoint& p) { return p.Ain[3]; }},
    {"12-50MS", [](const tApoint& p) { return p.Syn[0]; }},
    {"50-100MS", [](const tApoint& p) { return p.Syn[1]; }},
    {"100-2000MS", [](const tApoint& p) { return p.Syn[2]; }},
    {">2000MS", [](const tApoint& p) { return p.Syn[3]; }},
    {"12-50MS", [](const tApoint& p) { return p.Ssyn[0]; }},
    {"50-100MS", [](const tApoint& p) { return p.Ssyn[1]; }},
    {"100-2000MS", [](const tApoint& p) { return p.Ssyn[2]; }},
    {">2000MS", [](const tApoint& p) { return p.Ssyn[3]; }},
    {"12-50MS", [](const tApoint& p) { return p.DBit[0]; }},
    {"50-100MS", [](const tApoint& p) { return p.DBit[1]; }},
    {"100-2000MS", [](const tApoint& p) { return p.DBit[2]; }},
    {">2000MS", [](const tApoint& p) { return p.DBit[3]; }},
    {"12-50MS", [](const tApoint& p) { return p.SdBit[0]; }},
    {"50-100MS", [](const tApoint& p) { return p.SdBit[1]; }},
    {"100-2000MS", [](const tApoint& p) { return p.SdBit[2]; }},
    {">2000MS", [](const tApoint& p) { return p.SdBit[3]; }},
    {"12-50MS", [](const tApoint& p) { return p.SnBit[0]; }},
    {"50-100MS", [](const tApoint& p) { return p.SnBit[1]; }},
    {"100-2000MS", [](const tApoint& p) { return p.SnBit[2]; }},
    {">2000MS", [](const tApoint& p) { return p.SnBit[3]; }},
    {"12-50MS", [](const tApoint& p) { return p.IncLoss[0]; }},
    {"50-100MS", [](const tApoint& p) { return p.IncLoss[1]; }},
    {"100-2000MS", [](const tApoint& p) { return p.IncLoss[2]; }},
    {">2000MS", [](const tApoint& p) { return p.IncLoss[3]; }},
    {"12-50MS", [](const tApoint& p) { return p.AisMult[0]; }},
    {"50-100MS", [](const tApoint& p) { return p.AisMult[1]; }},
    {"100-2000MS", [](const tApoint& p) { return p.AisMult[2]; }},
    {">2000MS", [](const tApoint& p) { return p.AisMult[3]; }},
    {"'<10'", [](const tApoint& p) { return p.Erco[0]; }},
    {"'10-32'", [](const tApoint& p) { return p.Erco[1]; }},
    {"'33-36'", [](const tApoint& p) { return p.Erco[2]; }},
    {"'>36'", [](const tApoint& p) { return p.Erco[3]; }},
    {"SECONDS", [](const tApoint& p) { return p.Hdb35Seconds; }},
    {"MINUTES", [](const tApoint& p) { return p.Hdb35Minutes; }},
    {"SECONDS", [](const tApoint& p) { return p.Hdb33Seconds; }},
    {"MINUTES", [](const tApoint& p) { return p.Hdb33Minutes; }},
    {"BLOCKING", [](const tApoint& p) { return p.CapctlBlocking; }},
    {"RELEASE", [](const tApoint& p) { return p.CapctlRelease; }},
    {"COUNTER VALUE", [](const tApoint& p) { return p.Slip; }},
};

// Equals the AIS MULT group's first in kGroups; moving that group means changing both.
constexpr int kAisMult = 28;

// Each group must start where the one before it ends, and the sizes must add up to
// kCounterColumns: AIN and SYN take 4 + 4, so SSYN starts at 8. A gap or an overlap stops the
// build.
constexpr bool GroupsCoverCounters() {
  int next = 0;
  for (const Group& g : kGroups) {
    if (g.first != next) return false;
    next += g.size;
  }
  return next == kCounterColumns;
}
static_assert(GroupsCoverCounters());

}  // namespace

// The index is not checked here or in CounterValue: k must lie in 0 .. kCounterColumns - 1.
const char* CounterTitle(int k) { return kCounters[k].title; }

int32_t CounterValue(const tApoint& p, int k) { return kCounters[k].field(p); }

// Counter 16 falls in SD-BIT, whose second title is null, and gives false; counter 8 falls in
// SSYN, titled DAIS there, and gives true.
bool OnSecondSheet(int k) {
  for (const Group& g : kGroups)
    if (k >= g.first && k < g.first + g.size) return g.title[1] != nullptr;
  return false;
}

SheetColumns ColumnsOf(const ColumnSelections& selected, int sheet) {
  SheetColumns columns;
  for (int k = 0; k < kCounterColumns; ++k) {
    // Taken before counter 28 itself is tested, so it is set even when that counter is not
    // selected: with 0, 5 and 30 selected it is 2, the place 30 then gets.
    if (k == kAisMult) columns.aisMultAt = columns.count;
    if (selected[k] && (sheet == 0 || OnSecondSheet(k))) columns.counters[columns.count++] = k;
  }
  return columns;
}

std::optional<long long> CounterNumber(std::string_view text) {
  long long parsed = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, parsed);
  // The whole text must be used up, so "12a" gives nullopt, as does a number too large for long
  // long.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return parsed;
}

bool Highlighted(std::string_view text, int column, int counters, Alarm alarm) {
  // Tested before the counter range, so that an unread link is marked in the link column too,
  // which the next check would turn away.
  if (text == kFailed) return column >= kLinkColumn;
  if (column < kFirstCounterColumn || column >= kFirstCounterColumn + counters || text.empty()) return false;
  // Compared as text, so any marker counts as not zero here; under Rise a marker such as kNew has
  // no number and stays plain.
  if (alarm == Alarm::NotZero) return text != "0";
  const std::optional<long long> number = CounterNumber(text);
  return number && *number > 0;
}

}  // namespace layout
