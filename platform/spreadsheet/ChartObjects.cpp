// A sheet's line charts and their series.
#include "platform/spreadsheet/ChartObjects.h"

namespace spreadsheet {

using automation::Error;
using automation::ObjectPtr;

namespace {

constexpr int32_t kPointsPerRow = 15, kPointsPerColumn = 48;
// The spreadsheet program's numbers for these settings.
constexpr int32_t kLineChart = 4, kLineMarkersChart = 65;
constexpr int32_t kNotPlotted = 1, kZero = 2, kInterpolated = 3;

// 96 pixels and 72 points make an inch. Multiplying first keeps the precision: 100 points give 400
// / 3 = 133, where dividing first would give 132.
int32_t Pixels(int32_t points) { return points * 4 / 3; }

// 1-based Item(n) of a collection of `size`.
size_t ItemIndex(Args args, size_t size, std::string_view member) {
  automation::RequireArgs(args, 1, 1, member);
  const int32_t n = automation::IntArg(args, 0, member);
  // The test for n < 1 comes first, so the cast never sees a negative number. With a size of 3, 1
  // to 3 pass and become 0 to 2, while 0 and 4 raise; an empty collection rejects any number.
  if (n < 1 || static_cast<size_t>(n) > size)
    throw Error("Subscript out of range: " + std::string(member) + " " + std::to_string(n) + " of " +
                std::to_string(size));
  return static_cast<size_t>(n - 1);
}

// A range that was never set reads as empty text, as the Values of a series fresh from NewSeries
// do.
std::string ReferenceText(const std::optional<SheetRange>& range) {
  return range ? text::FormatSheetReference(range->sheet, range->first, range->last) : std::string();
}

SheetRange RangeArg(const Value& value, std::string_view member) {
  const std::string& text = automation::TextArg(value, member);
  std::optional<SheetRange> range = ParseSheetRange(text);
  // Text that does not parse raises here, so a caller that gets a result has a whole range to
  // store.
  if (!range) throw Error("'" + text + "' is not a reference to cells of a sheet");
  return std::move(*range);
}

Value BlanksValue(BlanksAs blanks) {
  switch (blanks) {
    case BlanksAs::Zero: return Value(kZero);
    case BlanksAs::Span: return Value(kInterpolated);
    case BlanksAs::Gap: break;
  }
  // Gap leaves the switch to reach this return, which also gives the function a value on every
  // path.
  return Value(kNotPlotted);
}

// The inverse of BlanksValue: a number read from DisplayBlanksAs can be assigned back unchanged,
// and other numbers raise.
BlanksAs BlanksArg(const Value& value, std::string_view member) {
  switch (automation::IntArg(std::span(&value, 1), 0, member)) {
    case kNotPlotted: return BlanksAs::Gap;
    case kZero: return BlanksAs::Zero;
    case kInterpolated: return BlanksAs::Span;
  }
  throw Error("DisplayBlanksAs must be 1, 2 or 3");
}

// The members of each object here; one table a role.
enum ChartMember : automation::MemberId {
  kAdd, kCount, kItem, kChart, kSeriesCollection, kChartType, kDisplayBlanksAs, kNewSeries, kName, kValues, kXValues
};
const automation::Members kChartObjectsMembers{{kAdd, "Add"}, {kCount, "Count"}, {kItem, "Item"}};
const automation::Members kChartFrameMembers{{kChart, "Chart"}};
const automation::Members kChartMembers{
    {kSeriesCollection, "SeriesCollection"}, {kChartType, "ChartType"}, {kDisplayBlanksAs, "DisplayBlanksAs"}};
const automation::Members kSeriesCollectionMembers{{kNewSeries, "NewSeries"}, {kCount, "Count"}, {kItem, "Item"}};
const automation::Members kSeriesMembers{{kName, "Name"}, {kValues, "Values"}, {kXValues, "XValues"}};

}  // namespace

const automation::Members& ChartObjectsObject::GetMembers() const { return kChartObjectsMembers; }
// One class plays two roles, and the flag picks the table: the frame offers only Chart, the chart
// itself the rest. Dispatch branches on the same flag, so a new member has to be added in both
// places.
const automation::Members& ChartObject::GetMembers() const { return frame_ ? kChartFrameMembers : kChartMembers; }
const automation::Members& SeriesObject::GetMembers() const {
  return series_ == npos ? kSeriesCollectionMembers : kSeriesMembers;
}

// The change is counted before the chart is handed out, so a caller should have checked its input
// by then: a later failure would leave the workbook marked as changed with nothing altered.
LineChart& SheetPartObject::WritableChart(size_t chart) {
  book_->model.MarkChanged();
  return book_->model.WritableSheet(sheet_).Chart(chart);
}

Value ChartObjectsOf(const CorePtr& core, const BookPtr& book, size_t sheet, Args args, std::string_view member) {
  automation::RequireArgs(args, 0, 0, member);
  return ObjectPtr(std::make_shared<ChartObjectsObject>(core, book, sheet));
}

bool ChartObjectsObject::Dispatch(Kind kind, automation::Member member, Args args, const Value*, Value& result) {
  RequireOpen(book_);
  const std::string_view name = member.name;
  // Add returns an object and takes arguments, so it may arrive as a Call or as a Get; only
  // assigning to it is refused. Item and NewSeries follow the same rule.
  if (member.id == kAdd && kind != Kind::Put) {
    automation::RequireArgs(args, 4, 4, name);
    int32_t at[4];
    for (size_t i = 0; i < 4; ++i) at[i] = automation::IntArg(args, i, name);
    // The order is left, top, width, height. A place may be 0 but a size must be at least 1, and
    // the test stands before MarkChanged so that a refused chart leaves the workbook as it was.
    if (at[0] < 0 || at[1] < 0 || at[2] < 1 || at[3] < 1) throw Error("A chart needs a place and a size");
    LineChart chart;
    // The anchor is row, then column, both 1-based, so top comes before left: left 100 and top 50
    // give row 50 / 15 + 1 = 4 and column 100 / 48 + 1 = 3. A place beyond the sheet is held at
    // its last row or column.
    chart.anchor = {std::min(at[1] / kPointsPerRow + 1, kMaxRows), std::min(at[0] / kPointsPerColumn + 1, kMaxColumns)};
    chart.width = Pixels(at[2]);
    chart.height = Pixels(at[3]);
    book_->model.MarkChanged();
    const size_t index = book_->model.WritableSheet(sheet_).AddChart(std::move(chart));
    // The object remembers the chart by its index and looks it up anew on each use; true makes it
    // the frame, whose Chart member leads to the chart proper.
    result = ObjectPtr(std::make_shared<ChartObject>(core_, book_, sheet_, index, true));
  } else if (member.id == kCount && kind == Kind::Get) {
    result = Value(static_cast<int32_t>(GetSheet().GetCharts().size()));
  } else if (member.id == kItem && kind != Kind::Put) {
    result = ObjectPtr(std::make_shared<ChartObject>(core_, book_, sheet_, ItemIndex(args, GetSheet().GetCharts().size(), name), true));
  } else {
    return false;
  }
  return true;
}

bool ChartObject::Dispatch(Kind kind, automation::Member member, Args args, const Value* value, Value& result) {
  RequireOpen(book_);
  const std::string_view name = member.name;
  if (frame_) {
    if (kind != Kind::Get || member.id != kChart) return false;
    automation::RequireArgs(args, 0, 0, name);
    // Same chart index with the frame flag off, so this object answers as the Chart.
    result = ObjectPtr(std::make_shared<ChartObject>(core_, book_, sheet_, chart_, false));
    return true;
  }
  if (member.id == kSeriesCollection && kind != Kind::Put) {
    automation::RequireArgs(args, 0, 1, name);
    // npos makes this the collection itself. With an argument its own Item is run at once, so
    // SeriesCollection(2) gives what SeriesCollection.Item(2) gives, with the same range check.
    auto series = std::make_shared<SeriesObject>(core_, book_, sheet_, chart_, SeriesObject::npos);
    if (args.empty()) result = ObjectPtr(series);
    else series->Dispatch(Kind::Get, {kItem, "item"}, args, nullptr, result);
    return true;
  }
  // What remains are plain properties, which can be read or assigned but not called and take no
  // arguments.
  if (kind == Kind::Call) return false;
  automation::RequireArgs(args, 0, 0, name);
  if (member.id == kChartType) {
    if (kind == Kind::Get) {
      result = Value(GetSheet().GetCharts().at(chart_).markers ? kLineMarkersChart : kLineChart);
    } else {
      const int32_t type = automation::IntArg(std::span(value, 1), 0, name);
      // Refused before WritableChart is reached, so an unsupported type does not count as a
      // change.
      if (type != kLineChart && type != kLineMarkersChart) throw Error("Only line charts are drawn");
      WritableChart(chart_).markers = type == kLineMarkersChart;
    }
  } else if (member.id == kDisplayBlanksAs) {
    // In the assignment the right side is evaluated first, so BlanksArg raises on a bad number
    // before WritableChart counts a change.
    if (kind == Kind::Get) result = BlanksValue(GetSheet().GetCharts().at(chart_).blanks);
    else WritableChart(chart_).blanks = BlanksArg(*value, name);
  } else {
    return false;
  }
  return true;
}

bool SeriesObject::Collection(Kind kind, automation::Member member, Args args, Value& result) {
  const std::string_view name = member.name;
  // Read before NewSeries appends, so it is also the index of the new series: with two series
  // present, the new one gets index 2 and is Item(3).
  const size_t count = GetSheet().GetCharts().at(chart_).series.size();
  if (member.id == kNewSeries && kind != Kind::Put) {
    automation::RequireArgs(args, 0, 0, name);
    WritableChart(chart_).series.emplace_back();
    result = ObjectPtr(std::make_shared<SeriesObject>(core_, book_, sheet_, chart_, count));
  } else if (member.id == kCount && kind == Kind::Get) {
    result = Value(static_cast<int32_t>(count));
  } else if (member.id == kItem && kind != Kind::Put) {
    result = ObjectPtr(std::make_shared<SeriesObject>(core_, book_, sheet_, chart_, ItemIndex(args, count, name)));
  } else {
    return false;
  }
  return true;
}

bool SeriesObject::Dispatch(Kind kind, automation::Member member, Args args, const Value* value, Value& result) {
  RequireOpen(book_);
  if (series_ == npos) return Collection(kind, member, args, result);
  const std::string_view name = member.name;
  if (kind == Kind::Call) return false;
  automation::RequireArgs(args, 0, 0, name);
  // Looked up for a Put as well: at() throws on an index that does not exist before any change is
  // counted. Writing goes through WritableChart below, not through this reference.
  const ChartSeries& now = GetSheet().GetCharts().at(chart_).series.at(series_);
  if (kind == Kind::Get) {
    if (member.id == kName) result = Value(now.name);
    else if (member.id == kValues) result = Value(ReferenceText(now.values));
    else result = Value(ReferenceText(now.categories));
    return true;
  }
  // Checked before anything changes, so that a bad value changes nothing.
  std::optional<SheetRange> range;
  // Values and XValues both take a reference to cells; Name is free text and leaves the range
  // unset.
  if (member.id != kName) range = RangeArg(*value, name);
  ChartSeries& series = WritableChart(chart_).series.at(series_);
  if (member.id == kName) series.name = automation::TextArg(*value, name);
  else if (member.id == kValues) series.values = std::move(range);
  else series.categories = std::move(range);
  return true;
}

}  // namespace spreadsheet
