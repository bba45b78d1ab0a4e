#pragma once
// A sheet's line chart in the workbook model: series over cell ranges, each
// with a name, categories from a range, and what a blank cell shows as.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/A1.h"

namespace spreadsheet {

// A rectangle of cells on a sheet named by its name, as a chart refers to it.
struct SheetRange {
  std::string sheet;
  text::A1Cell first;
  text::A1Cell last;
  bool operator==(const SheetRange&) const = default;
};

struct ChartSeries {
  std::string name;
  std::optional<SheetRange> values;
  std::optional<SheetRange> categories;  // along the axis
  bool operator==(const ChartSeries&) const = default;
};

// What the line shows where a value cell is blank.
enum class BlanksAs : uint8_t { Gap, Zero, Span };

struct LineChart {
  text::A1Cell anchor{1, 1};  // its top-left corner lies on this cell's
  int32_t width = 480;        // in pixels
  int32_t height = 288;
  BlanksAs blanks = BlanksAs::Gap;
  bool markers = false;  // a mark on every value, so a value between gaps shows
  std::vector<ChartSeries> series;
  bool operator==(const LineChart&) const = default;
};

// Reads "=Лист1!$C$2:$F$2", "'Тренд'!C2:F2" or "Лист1!C2" (the '=' and the
// '$' signs optional; '' inside quotes is one '); nullopt when it is not a
// reference to cells of a named sheet.
std::optional<SheetRange> ParseSheetRange(std::string_view reference);

}  // namespace spreadsheet
