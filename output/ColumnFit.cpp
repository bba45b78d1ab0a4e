/*
 * Keeps the longest text seen in each column, then turns those lengths into column widths and a
 * filter range. Apply uses only what Take has stored, so it belongs after the last cell.
 */
#include "output/ColumnFit.h"

#include <algorithm>

#include "platform/automation/CallForms.h"
#include "platform/text/A1.h"
#include "platform/text/Utf8.h"

using namespace automation;

namespace {

// Room for the filter's button beside a title, and a little air.
constexpr int kPadding = 3;


}  // namespace

int ShownChars(std::string_view text) {
  int chars = 0;
  // DecodeUtf8 moves `at` past what it read; the loop's own step only counts.
  for (size_t at = 0; at < text.size(); ++chars) ::text::DecodeUtf8(text, at);
  return chars;
}

void ColumnFit::Take(int row, int column, std::string_view text) {
  int& widest = chars_[column];
  widest = std::max(widest, ShownChars(text));
  lastRow_ = std::max(lastRow_, row);
}

void ColumnFit::Apply(const Value& sheet, int titleRow) const {
  // A longest text of 10 characters gives width 13, and one of 38 gives 40, not 41.
  for (const auto& [column, chars] : chars_)
    WriteDouble(ReadByText(sheet, "Range", ::text::FormatA1(1, column)), "ColumnWidth",
                std::min(chars + kPadding, kMaxChars));
  if (titleRow < 1 || chars_.empty()) return;
  // The map is ordered, so its last key is the rightmost column. Title row 1, last row 5 and
  // column 3 span A1 to C5.
  const std::string area = ::text::FormatA1(titleRow, 1) + ":" +
                           ::text::FormatA1(std::max(lastRow_, titleRow), chars_.rbegin()->first);
  Call(ReadByText(sheet, "Range", area), "AutoFilter");
}
