// The sheets collection of a workbook and a Worksheet.
#include <algorithm>

#include "platform/spreadsheet/ChartObjects.h"
#include "platform/spreadsheet/Objects.h"

namespace spreadsheet {

using automation::Error;
using automation::ObjectPtr;

namespace {

// `sheet` is the zero-based position in the model. Each call makes a new object;
// WorksheetsObject::Item is what keeps them for reuse.
Value SheetValue(const CorePtr& core, const BookPtr& book, size_t sheet) {
  return ObjectPtr(std::make_shared<WorksheetObject>(core, book, sheet));
}

// Finds a sheet by name or by 1-based position and throws if there is none. Position 2 returns the
// sheet at model index 1.
Value SheetItem(const CorePtr& core, const BookPtr& book, Args args, std::string_view name) {
  automation::RequireArgs(args, 1, 1, name);
  Workbook& model = book->model;
  if (args[0].GetKind() == Value::Kind::Text) {
    // A text is taken as a name even if it holds digits: "2" looks for a sheet called 2, not for
    // the second one.
    if (const auto sheet = model.SheetIndex(args[0].AsText())) return SheetValue(core, book, *sheet);
    throw Error("Subscript out of range: no sheet named '" + args[0].AsText() + "' in '" +
                model.Name() + "'");
  }
  int32_t index = automation::IntArg(args, 0, name);
  if (index < 1 || static_cast<size_t>(index) > model.Sheets().size())
    throw Error("Subscript out of range: sheet " + std::to_string(index) + " of " +
                std::to_string(model.Sheets().size()) + " in '" + model.Name() + "'");
  return SheetValue(core, book, static_cast<size_t>(index - 1));
}

// The members of the sheets collection and of a Worksheet.
enum SheetsMember : automation::MemberId { kAdd, kCount, kItem };
const automation::Members kSheetsMembers{{kAdd, "Add"}, {kCount, "Count"}, {kItem, "Item"}};

enum SheetMember : automation::MemberId { kCells, kRange, kName, kIndex, kSelect, kChartObjects };
// Select and Activate share an id and so do the same thing.
const automation::Members kSheetMembers{{kCells, "Cells"},   {kRange, "Range"},       {kName, "Name"},
                                        {kIndex, "Index"},   {kSelect, "Select"},     {kSelect, "Activate"},
                                        {kChartObjects, "ChartObjects"}};

}  // namespace

const automation::Members& WorksheetsObject::GetMembers() const { return kSheetsMembers; }
const automation::Members& WorksheetObject::GetMembers() const { return kSheetMembers; }

// Without an argument this returns the collection, with one the sheet it picks.
Value SheetsOf(const CorePtr& core, const BookPtr& book, Args args, std::string_view member) {
  RequireOpen(book);
  automation::RequireArgs(args, 0, 1, member);
  if (args.empty()) return ObjectPtr(std::make_shared<WorksheetsObject>(core, book));
  return SheetItem(core, book, args, member);
}

// Like SheetItem, but remembers the object made for each position. Repeated lookups then return
// the same WorksheetObject, which lets the ranges it keeps in spares_ be reused from one call to
// the next.
Value WorksheetsObject::Item(Args args, std::string_view member) {
  RequireOpen(book_);
  automation::RequireArgs(args, 1, 1, member);
  // Lookups by name go past the cache: a sheet can be renamed through its Name member, while
  // items_ is keyed by position.
  if (args[0].GetKind() == Value::Kind::Text) return SheetItem(core_, book_, args, member);
  const int32_t index = automation::IntArg(args, 0, member);
  if (index >= 1 && static_cast<size_t>(index) <= items_.size() && items_[index - 1]) return items_[index - 1];
  // Checks the index against the sheet count before items_ grows, so a bad index throws without
  // resizing it.
  Value sheet = SheetItem(core_, book_, args, member);
  // Positions not asked for yet stay null: a first Item(3) resizes to 3 and fills only slot 2. The
  // lookup above treats a null slot as a miss.
  if (items_.size() < static_cast<size_t>(index)) items_.resize(static_cast<size_t>(index));
  items_[index - 1] = sheet.AsObject();
  return sheet;
}

bool WorksheetsObject::Dispatch(Kind kind, automation::Member member, Args args, const Value*,
                                Value& result) {
  RequireOpen(book_);
  const std::string_view name = member.name;
  if (member.id == kAdd && kind != Kind::Put) {
    // A sheet at the end, named as a new workbook's next would be.
    automation::RequireArgs(args, 0, 0, name);
    Workbook& model = book_->model;
    std::string sheetName;
    // Starts at the sheet count plus one and goes up past names in use; the empty name forces the
    // first round. With sheets "Лист1" and "Лист3", n = 3 is taken, so the new sheet is "Лист4".
    for (size_t n = model.Sheets().size() + 1; sheetName.empty() || model.SheetIndex(sheetName); ++n)
      sheetName = "Лист" + std::to_string(n);
    model.AddSheet(sheetName);
    model.MarkChanged();
    result = SheetValue(core_, book_, model.Sheets().size() - 1);
    return true;
  }
  if (kind != Kind::Get) return false;
  if (member.id == kCount) {
    result = Value(static_cast<int32_t>(book_->model.Sheets().size()));
  } else if (member.id == kItem) {
    result = Item(args, name);
  } else {
    return false;
  }
  return true;
}

// Cells and Range first turn their arguments into a checked Span, which RangeOver then makes into
// an object. An unsupported pair of kind and member returns false.
bool WorksheetObject::Dispatch(Kind kind, automation::Member member, Args args, const Value* value,
                               Value& result) {
  RequireOpen(book_);
  const std::string_view name = member.name;
  if (kind == Kind::Get && member.id == kCells) {
    result = RangeOver(CellsOf(args));
  } else if (kind == Kind::Get && member.id == kRange) {
    result = RangeOver(RangeOf(args));
  } else if (kind == Kind::Get && member.id == kName) {
    result = Value(book_->model.Sheets().at(sheet_)->Name());
  } else if (kind == Kind::Put && member.id == kName) {
    automation::RequireArgs(args, 0, 0, name);
    book_->model.WritableSheet(sheet_).SetName(automation::TextArg(*value, name));
    book_->model.MarkChanged();
  } else if (kind != Kind::Put && member.id == kChartObjects) {
    result = ChartObjectsOf(core_, book_, sheet_, args, name);
  } else if (kind == Kind::Get && member.id == kIndex) {
    // The model counts sheets from 0, callers from 1.
    result = Value(static_cast<int32_t>(sheet_ + 1));
  } else if (kind != Kind::Put && member.id == kSelect) {
    automation::RequireArgs(args, 0, 0, name);
    // Switching sheets isn't marked as a change to the workbook.
    book_->model.SetActiveSheet(sheet_);
  } else {
    return false;
  }
  return true;
}

// Hands out a range object for the span, reusing one that no caller holds any more, so that a loop
// over many cells need not allocate for each.
Value WorksheetObject::RangeOver(const Span& span) {
  for (auto& spare : spares_) {
    // Only this sheet holds it, and it holds it under the lock: nobody can
    // take it back meanwhile.
    if (spare && spare.use_count() == 1) {
      // Reaim alters the object in place, which is why the count must be 1: a caller still holding
      // it would see its range move. The copy returned next raises the count, keeping it out of
      // reuse until released.
      spare->Reaim(span);
      return ObjectPtr(spare);
    }
  }
  auto range = std::make_shared<RangeObject>(core_, Area{book_, sheet_, span.first, span.last});
  // An empty place first; else one whose range is still held elsewhere.
  auto place = std::find(spares_.begin(), spares_.end(), nullptr);
  // With each place taken by a range in use, places are replaced in turn. The range pushed out
  // lives on with its holders but is no longer reused.
  if (place == spares_.end()) place = spares_.begin() + (nextSpare_++ % spares_.size());
  *place = range;
  return ObjectPtr(std::move(range));
}

}  // namespace spreadsheet
