#pragma once
// Dates in an xlsx workbook. A date is stored as a number of days, told
// apart from a number only by the number format of its cell; such cells are
// read as the text the xls reader gives for a date, so that a journal reads
// the same in either format.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace spreadsheet::io {

struct DateStyles {
  std::vector<bool> byStyle;  // per cell format (a cell's s attribute): shows a date or time
  bool date1904 = false;      // days count from 1904-01-01, not from 1899-12-30

  bool ShowsDate(size_t style) const { return style < byStyle.size() && byStyle[style]; }
};

// Which cell formats (cellXfs) of the styles part `xml` show a date or time;
// throws ReadFailure when the part is not well-formed.
std::vector<bool> ReadDateStyles(std::string xml, const std::string& partName);
// Whether a format code shows a date or time: it has a day, month, year,
// hour or second outside quotes, escapes and brackets. Elapsed time ("[h]:mm")
// is a duration, not a date.
bool IsDateFormatCode(std::string_view code);
// Whether a built-in number format id shows a date or time.
bool IsBuiltInDateFormat(long long id);
// A day number as "2024-03-14", with " 10:30:00" when it has a time of day,
// or "10:30:00" alone under one day; nullopt when it is negative, not finite
// or past 9999-12-31.
std::optional<std::string> DateText(double days, bool date1904);

}  // namespace spreadsheet::io
