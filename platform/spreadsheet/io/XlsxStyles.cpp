/*
 * Tells which cell formats of a styles part show dates, and turns day numbers into text.
 * ReadDateStyles first judges the custom number formats by their codes, then walks cellXfs and
 * records one flag per format, falling back on the built-in ids where no custom code is found.
 * DateText is separate from that: it rounds to whole seconds, splits off the time of day and
 * leaves the calendar arithmetic to CivilFromDays.
 */
#include "platform/spreadsheet/io/XlsxStyles.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <unordered_map>
#include <utility>

#include "platform/spreadsheet/io/NumberText.h"
#include "platform/spreadsheet/io/SafeXml.h"

namespace spreadsheet::io {
namespace {

constexpr int64_t kSecondsPerDay = 86400;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// "[h]", "[mm]", "[ss]": elapsed hours, minutes or seconds.
bool IsElapsed(std::string_view bracketed) {
  // "[]" gives an empty view, which has no first character to read.
  if (bracketed.empty()) return false;
  const char unit = Lower(bracketed[0]);
  if (unit != 'h' && unit != 'm' && unit != 's') return false;
  for (char c : bracketed)
    if (Lower(c) != unit) return false;
  return true;
}

// Days since 1970-01-01 to a civil date (H. Hinnant's algorithm).
void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  // Counting from 0000-03-01 puts the leap day last in its year. For z = 0 this leads to era 4,
  // yoe 369, doy 306 and mp 10: January 1, and the last step adds the year that makes it 1970.
  z += 719468;
  // Division truncates toward zero, so a negative z is lowered first; doe then stays within 0 to
  // 146096.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
}

}  // namespace

bool IsBuiltInDateFormat(long long id) {
  return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

bool IsDateFormatCode(std::string_view code) {
  for (size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == ';') return false;  // only the first section, for positive numbers
    if (c == '"') {
      const size_t close = code.find('"', i + 1);
      if (close == std::string_view::npos) return false;
      i = close;
    } else if (c == '\\' || c == '_' || c == '*') {
      ++i;  // the next character is shown or repeated as it is
    } else if (c == '[') {
      const size_t close = code.find(']', i + 1);
      if (close == std::string_view::npos) return false;
      // Other brackets, such as "[Red]", are skipped whole so that their letters do not count.
      if (IsElapsed(code.substr(i + 1, close - i - 1))) return false;
      i = close;
    } else {
      const char l = Lower(c);
      if (l == 'y' || l == 'm' || l == 'd' || l == 'h' || l == 's') return true;
    }
  }
  return false;
}

std::vector<bool> ReadDateStyles(std::string xml, const std::string& partName) {
  const XmlDocument doc{std::move(xml), partName};
  std::unordered_map<long long, bool> custom;
  for (pugi::xml_node format : ChildElement(doc.Root(), "numFmts").children()) {
    if (!IsElement(format, "numFmt")) continue;
    if (const auto id = ParseCount(LocalAttribute(format, "numFmtId").value(), 0, 1'000'000))
      custom[*id] = IsDateFormatCode(LocalAttribute(format, "formatCode").value());
  }
  std::vector<bool> byStyle;
  for (pugi::xml_node xf : ChildElement(doc.Root(), "cellXfs").children()) {
    if (!IsElement(xf, "xf")) continue;
    const auto id = ParseCount(LocalAttribute(xf, "numFmtId").value(), 0, 1'000'000);
    const auto found = id ? custom.find(*id) : custom.end();
    // An xf without a usable id still gets its entry, because cells refer to formats by position.
    // A custom code wins over the built-in ranges.
    byStyle.push_back(found != custom.end() ? found->second : id && IsBuiltInDateFormat(*id));
  }
  return byStyle;
}

std::optional<std::string> DateText(double days, bool date1904) {
  // 2958466 days after 1899-12-30 is 10000-01-01.
  if (!std::isfinite(days) || days < 0 || days >= 2958466) return std::nullopt;
  // Rounding before the split lets the time carry into the day: 0.999999 becomes 86400 seconds,
  // which is day 1 at 00:00:00.
  const auto seconds = static_cast<int64_t>(std::llround(days * kSecondsPerDay));
  const int64_t day = seconds / kSecondsPerDay, second = seconds % kSecondsPerDay;
  char time[16];
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", static_cast<int>(second / 3600),
                static_cast<int>(second / 60 % 60), static_cast<int>(second % 60));
  if (day == 0) return std::string(time);
  // These starting values are the answer for day 60. Around it, day 59 gives 1900-02-28 and day 61
  // gives 1900-03-01.
  int64_t year = 1900;
  unsigned month = 2, dayOfMonth = 29;
  // Day 60 of the 1900 system is 1900-02-29, a day the calendar never had;
  // the days before it count from 1899-12-31.
  if (date1904)
    CivilFromDays(day - 24107, year, month, dayOfMonth);
  else if (day != 60)
    CivilFromDays(day - (day < 60 ? 25568 : 25569), year, month, dayOfMonth);
  // Rounding up, or the later start of the 1904 system, can still pass the limit checked on days.
  if (year > 9999) return std::nullopt;
  char date[16];
  std::snprintf(date, sizeof date, "%04d-%02u-%02u", static_cast<int>(year), month, dayOfMonth);
  return second == 0 ? std::string(date) : std::string(date) + " " + time;
}

}  // namespace spreadsheet::io
