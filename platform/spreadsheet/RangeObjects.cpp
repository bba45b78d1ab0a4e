// A Range of cells and its Font.
#include <charconv>

#include "platform/spreadsheet/Objects.h"

namespace spreadsheet {

using automation::Error;
using automation::ObjectPtr;

namespace {

// Ranges that change styles create their cells; bound what one call may make.
constexpr int64_t kMaxRangeCells = 1 << 20;

// Changes go through WritableSheet and reads through the const Readable below, so a getter doesn't
// ask the model for a writable sheet.
Sheet& Writable(const Area& area) { return area.book->model.WritableSheet(area.sheet); }
const Sheet& Readable(const Area& area) { return *area.book->model.Sheets().at(area.sheet); }

// Every change to cells goes through here, which counts it for the workbook.
template <class Fn>
void ForEachCell(const Area& area, Fn fn) {
  // The row count is widened to 64 bits before the multiplication, since rows times columns of a
  // large area can overflow 32 bits. Both ends are inclusive, hence the + 1: A1:C4 gives 4 * 3 =
  // 12. A count of exactly 1 << 20 still passes.
  int64_t count = int64_t(area.last.row - area.first.row + 1) * (area.last.column - area.first.column + 1);
  if (count > kMaxRangeCells) throw Error("The range is too large for this operation");
  // Marked after the size check, so a refused range leaves the change count alone, and before the
  // first write, so a throw halfway still leaves the workbook marked as changed.
  area.book->model.MarkChanged();
  Sheet& sheet = Writable(area);
  for (int32_t r = area.first.row; r <= area.last.row; ++r)
    for (int32_t c = area.first.column; c <= area.last.column; ++c) sheet.ChangeCell(r, c, fn);
}

// Getters on a range of several cells answer for its first cell alone. Callers replace a missing
// result with a default CellContent.
std::optional<CellContent> TopLeft(const Area& area) {
  return Readable(area).Content(area.first.row, area.first.column);
}

// A text written to a cell that is not text-formatted becomes a number when
// it reads as one, as the spreadsheet does with typed input.
void PutTyped(CellChange& cell, const std::string& text, bool textFormat) {
  // Tested before the format, so an empty text clears a text-formatted cell too.
  if (text.empty()) return cell.clear();
  if (textFormat) return cell.SetText(text);
  double number = 0;
  const char* end = text.data() + text.size();
  // from_chars ignores the locale and skips no leading blanks, and ptr must reach the end. "12.5"
  // therefore becomes a number, while "12,5", " 12" and "12 kg" stay text. "007" is stored as 7
  // unless the cell's format is "@".
  auto [ptr, ec] = std::from_chars(text.data(), end, number);
  // The letter test keeps out forms that from_chars would accept: "1e5", "inf" and "nan" stay
  // text. A number out of double's range sets ec and stays text as well.
  if (ec == std::errc() && ptr == end && text.front() != '+' &&
      text.find_first_of("eEinfINFaA") == std::string::npos)
    return cell.SetNumber(number);
  cell.SetText(text);
}

// An empty cell leaves the switch and yields a default Value.
Value AutomationValueOf(const CellContent& content) {
  switch (content.kind) {
    case CellKind::Number: return Value(content.number);
    case CellKind::Text: return Value(std::string(content.text));
    case CellKind::Bool: return Value(content.flag);
    case CellKind::Empty: break;
  }
  return Value();
}

void PutValue(Area& area, const Value& value, std::string_view member) {
  // Refused before ForEachCell runs, so a bad value neither touches a cell nor counts as a change.
  if (value.GetKind() == Value::Kind::Object)
    throw Error("Type mismatch for '" + std::string(member) + "': an object is no cell value");
  const auto& formats = area.book->model.NumberFormats();
  ForEachCell(area, [&](CellChange& cell) {
    switch (value.GetKind()) {
      case Value::Kind::Int: return cell.SetNumber(value.AsInt());
      case Value::Kind::Double: return cell.SetNumber(value.AsDouble());
      case Value::Kind::Bool: return cell.SetBool(value.AsBool());
      // The format is looked up for each cell, so one text put into a mixed range can become a
      // number in one cell and stay text in its neighbour.
      case Value::Kind::Text: return PutTyped(cell, value.AsText(), formats[cell.Style().numberFormat] == "@");
      default: return cell.clear();
    }
  });
}

// Works on a copy of each cell's style and writes the whole copy back, so the fields that `change`
// leaves alone keep their values, even where they differ across the range.
template <class Change>
void Restyle(Area& area, Change change) {
  ForEachCell(area, [&](CellChange& cell) {
    CellStyle style = cell.Style();
    change(style);
    cell.SetStyle(style);
  });
}

void PutNumberFormat(Area& area, const Value& value, std::string_view member) {
  // Resolved once before the loop: a value that is no text throws here, with no cell restyled yet.
  const uint16_t id = area.book->model.NumberFormatId(automation::TextArg(value, member));
  Restyle(area, [&](CellStyle& style) { style.numberFormat = id; });
}

// The members of a Range and of its Font.
enum RangeMember : automation::MemberId {
  kValue, kNumberFormat, kFont, kSelect, kRow, kColumn, kAddress, kColumnWidth, kAutoFilter
};

// The spreadsheet program's standard width, in characters.
constexpr double kStandardWidth = 8.43;
constexpr double kMaxWidth = 255;

// Answers for the first column only. A column without an entry of its own has the standard width.
Value ColumnWidth(const Area& area) {
  const auto& widths = Readable(area).ColumnWidths();
  const auto it = widths.find(area.first.column);
  return Value(it == widths.end() ? kStandardWidth : it->second);
}

void PutColumnWidth(const Area& area, const Value& value, std::string_view member) {
  if (value.GetKind() != Value::Kind::Int && value.GetKind() != Value::Kind::Double)
    automation::FailArgKind(value, "a number", member, 0);
  const double width = value.GetKind() == Value::Kind::Int ? value.AsInt() : value.AsDouble();
  // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
  if (!(width >= 0 && width <= kMaxWidth)) throw Error("ColumnWidth must be 0 to 255");
  // Widths belong to columns, so this bypasses ForEachCell and its cell limit and has to count the
  // change itself.
  area.book->model.MarkChanged();
  for (int32_t c = area.first.column; c <= area.last.column; ++c) Writable(area).SetColumnWidth(c, width);
}
// Names that share an id behave alike: Value2 is dispatched exactly as Value.
const automation::Members kRangeMembers{{kValue, "Value"},         {kValue, "Value2"},  {kNumberFormat, "NumberFormat"},
                                        {kFont, "Font"},           {kSelect, "Select"}, {kRow, "Row"},
                                        {kColumn, "Column"},       {kAddress, "Address"},
                                        {kColumnWidth, "ColumnWidth"}, {kAutoFilter, "AutoFilter"}};

enum FontMember : automation::MemberId { kColorIndex, kBold };
const automation::Members kFontMembers{{kColorIndex, "ColorIndex"}, {kBold, "Bold"}};

}  // namespace

const automation::Members& RangeObject::GetMembers() const { return kRangeMembers; }
const automation::Members& FontObject::GetMembers() const { return kFontMembers; }

// Row and column are 1-based and both are required. The result is a span of one cell, with equal
// corners.
Span CellsOf(Args args) {
  automation::RequireArgs(args, 2, 2, "Cells");
  int32_t row = automation::IntArg(args, 0, "Cells");
  int32_t column = automation::IntArg(args, 1, "Cells");
  if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns)
    throw Error("Cells(" + std::to_string(row) + ", " + std::to_string(column) +
                ") is outside the sheet");
  return Span{{row, column}, {row, column}};
}

Span RangeOf(Args args) {
  automation::RequireArgs(args, 1, 1, "Range");
  const std::string& text = automation::TextArg(args[0], "Range");
  const std::optional<text::A1Span> span = text::ParseA1Span(text);
  if (!span) throw Error("Range('" + text + "') is not an A1 reference");
  const auto [first, last] = *span;
  // Sorts the corners on each axis: C5 and A2 become first {2, 1} and last {5, 3}. Loops over an
  // Area count up from first to last and would miss cells otherwise.
  CellRef lo{std::min(first.row, last.row), std::min(first.column, last.column)};
  CellRef hi{std::max(first.row, last.row), std::max(first.column, last.column)};
  return Span{lo, hi};
}

// Returns false when the member doesn't support this kind of access; bad arguments and values
// throw instead. `value` is read only for Put.
bool RangeObject::Dispatch(Kind kind, automation::Member member, Args args, const Value* value,
                           Value& result) {
  RequireOpen(area_.book);
  const std::string_view name = member.name;
  // Properties take no arguments. Calls are let through here, and AutoFilter checks its own below.
  if (kind != Kind::Call) automation::RequireArgs(args, 0, 0, name);
  switch (member.id) {
    case kValue:
      if (kind == Kind::Put) PutValue(area_, *value, name);
      else if (kind == Kind::Get) result = AutomationValueOf(TopLeft(area_).value_or(CellContent{}));
      else return false;
      return true;
    case kNumberFormat:
      if (kind == Kind::Put) PutNumberFormat(area_, *value, name);
      else if (kind == Kind::Get)
        result = Value(area_.book->model.NumberFormats()[TopLeft(area_).value_or(CellContent{}).style.numberFormat]);
      else return false;
      return true;
    case kFont:
      if (kind != Kind::Get) return false;
      result = ObjectPtr(std::make_shared<FontObject>(core_, area_));
      return true;
    case kSelect:
      if (kind == Kind::Put) return false;
      // Only the first cell is recorded, and the workbook isn't marked as changed. Setting
      // FreezePanes later splits the sheet at this cell.
      Writable(area_).Select(area_.first);
      return true;
    case kRow:
      if (kind != Kind::Get) return false;
      result = Value(area_.first.row);
      return true;
    case kColumn:
      if (kind != Kind::Get) return false;
      result = Value(area_.first.column);
      return true;
    case kAddress:
      if (kind != Kind::Get) return false;
      result = Value(CellAddress(area_.first));
      return true;
    case kColumnWidth:
      if (kind == Kind::Put) PutColumnWidth(area_, *value, name);
      else if (kind == Kind::Get) result = ColumnWidth(area_);
      else return false;
      return true;
    case kAutoFilter:
      if (kind != Kind::Call) return false;
      automation::RequireArgs(args, 0, 0, name);
      area_.book->model.MarkChanged();
      Writable(area_).SetAutoFilter(std::pair{area_.first, area_.last});
      return true;
  }
  return false;
}

bool FontObject::Dispatch(Kind kind, automation::Member member, Args args, const Value* value,
                          Value& result) {
  RequireOpen(area_.book);
  const std::string_view name = member.name;
  automation::RequireArgs(args, 0, 0, name);
  // With calls turned away, what is not a Get below must be a Put, so the else branches may
  // dereference `value`.
  if (kind == Kind::Call) return false;
  // Getters report the first cell's style, or the default style if that cell has no content entry.
  const CellStyle style = TopLeft(area_).value_or(CellContent{}).style;
  switch (member.id) {
    case kColorIndex:
      if (kind == Kind::Get) {
        constexpr int32_t kAutomatic = -4105;
        result = Value(style.colorIndex ? int32_t(style.colorIndex) : kAutomatic);
      } else {
        // Wraps the single value as a list of one so that IntArg can convert it.
        int32_t index = automation::IntArg(std::span(value, 1), 0, name);
        // Both constants are stored as 0, which the getter reports as -4105. Setting -4142
        // therefore reads back as -4105.
        if (index == -4105 || index == -4142) index = 0;
        if (index < 0 || index > 56) throw Error("ColorIndex must be 1 to 56");
        Restyle(area_, [&](CellStyle& s) { s.colorIndex = static_cast<int16_t>(index); });
      }
      return true;
    case kBold:
      if (kind == Kind::Get) {
        result = Value(style.bold);
      } else {
        // Converted ahead of Restyle, so a value of the wrong type leaves the range as it was.
        bool bold = automation::BoolArg(*value, name);
        Restyle(area_, [&](CellStyle& s) { s.bold = bold; });
      }
      return true;
  }
  return false;
}

}  // namespace spreadsheet
