#pragma once
// The trend book's layout, written down once: its two sheets, where the
// links and the printouts' columns stand, and its texts. The trend's writer
// lays the book out by it and the workbook window reads a trend back by it.
#include <string_view>

namespace trend {

// Rows and columns count from 1, as the sheet's cells do.
inline constexpr std::string_view kSheetName = "Тренд";  // the first sheet, active
constexpr int kTitleRow = 1;                             // links from the next row on
constexpr int kFirstLinkRow = kTitleRow + 1;
constexpr int kDirectionColumn = 1;
constexpr int kLinkColumn = 2;
constexpr int kFirstPrintoutColumn = 3;  // one column a printout, then the rise
inline constexpr std::string_view kFrozenAt = "C2";
inline constexpr std::string_view kRiseTitle = "Рост";

// The links that rose most, and their line chart below them.
inline constexpr std::string_view kChartSheetName = "График";
constexpr int kChartLinkColumn = 1;  // LTG first on this sheet
constexpr int kChartDirectionColumn = 2;
constexpr int kChartFirstPrintoutColumn = 3;
constexpr int kMostRisen = 10;
inline constexpr std::string_view kNoRise = "Ни один тракт не вырос";

}  // namespace trend
