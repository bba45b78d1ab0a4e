// The sheets collection of a workbook and a Worksheet.
#include <algorithm>

#include "platform/spreadsheet/ChartObjects.h"
#include "platform/spreadsheet/Objects.h"

namespace spreadsheet {

using automation::Error;
using automation::ObjectPtr;

namespace {

Value sheetValue(const CorePtr& core, const BookPtr& book, size_t sheet) {
  return ObjectPtr(std::make_shared<WorksheetObject>(core, book, sheet));
}

Value sheetItem(const CorePtr& core, const BookPtr& book, Args args, std::string_view name) {
  automation::requireArgs(args, 1, 1, name);
  Workbook& model = book->model;
  if (args[0].kind() == Value::Kind::Text) {
    if (const auto sheet = model.sheetIndex(args[0].asText())) return sheetValue(core, book, *sheet);
    throw Error("Subscript out of range: no sheet named '" + args[0].asText() + "' in '" +
                model.name() + "'");
  }
  int32_t index = automation::intArg(args, 0, name);
  if (index < 1 || static_cast<size_t>(index) > model.sheets().size())
    throw Error("Subscript out of range: sheet " + std::to_string(index) + " of " +
                std::to_string(model.sheets().size()) + " in '" + model.name() + "'");
  return sheetValue(core, book, static_cast<size_t>(index - 1));
}

// The members of the sheets collection and of a Worksheet.
enum SheetsMember : automation::MemberId { kAdd, kCount, kItem };
const automation::Members kSheetsMembers{{kAdd, "Add"}, {kCount, "Count"}, {kItem, "Item"}};

enum SheetMember : automation::MemberId { kCells, kRange, kName, kIndex, kSelect, kChartObjects };
const automation::Members kSheetMembers{{kCells, "Cells"},   {kRange, "Range"},       {kName, "Name"},
                                        {kIndex, "Index"},   {kSelect, "Select"},     {kSelect, "Activate"},
                                        {kChartObjects, "ChartObjects"}};

}  // namespace

const automation::Members& WorksheetsObject::members() const { return kSheetsMembers; }
const automation::Members& WorksheetObject::members() const { return kSheetMembers; }

Value sheetsOf(const CorePtr& core, const BookPtr& book, Args args, std::string_view member) {
  requireOpen(book);
  automation::requireArgs(args, 0, 1, member);
  if (args.empty()) return ObjectPtr(std::make_shared<WorksheetsObject>(core, book));
  return sheetItem(core, book, args, member);
}

Value WorksheetsObject::item(Args args, std::string_view member) {
  requireOpen(book_);
  automation::requireArgs(args, 1, 1, member);
  if (args[0].kind() == Value::Kind::Text) return sheetItem(core_, book_, args, member);
  const int32_t index = automation::intArg(args, 0, member);
  if (index >= 1 && static_cast<size_t>(index) <= items_.size() && items_[index - 1]) return items_[index - 1];
  Value sheet = sheetItem(core_, book_, args, member);
  if (items_.size() < static_cast<size_t>(index)) items_.resize(static_cast<size_t>(index));
  items_[index - 1] = sheet.asObject();
  return sheet;
}

bool WorksheetsObject::dispatch(Kind kind, automation::Member member, Args args, const Value*,
                                Value& result) {
  requireOpen(book_);
  const std::string_view name = member.name;
  if (member.id == kAdd && kind != Kind::Put) {
    // A sheet at the end, named as a new workbook's next would be.
    automation::requireArgs(args, 0, 0, name);
    Workbook& model = book_->model;
    std::string sheetName;
    for (size_t n = model.sheets().size() + 1; sheetName.empty() || model.sheetIndex(sheetName); ++n)
      sheetName = "Лист" + std::to_string(n);
    model.addSheet(sheetName);
    model.markChanged();
    result = sheetValue(core_, book_, model.sheets().size() - 1);
    return true;
  }
  if (kind != Kind::Get) return false;
  if (member.id == kCount) {
    result = Value(static_cast<int32_t>(book_->model.sheets().size()));
  } else if (member.id == kItem) {
    result = item(args, name);
  } else {
    return false;
  }
  return true;
}

bool WorksheetObject::dispatch(Kind kind, automation::Member member, Args args, const Value* value,
                               Value& result) {
  requireOpen(book_);
  const std::string_view name = member.name;
  if (kind == Kind::Get && member.id == kCells) {
    result = rangeOver(cellsOf(args));
  } else if (kind == Kind::Get && member.id == kRange) {
    result = rangeOver(rangeOf(args));
  } else if (kind == Kind::Get && member.id == kName) {
    result = Value(book_->model.sheets().at(sheet_)->name());
  } else if (kind == Kind::Put && member.id == kName) {
    automation::requireArgs(args, 0, 0, name);
    book_->model.writableSheet(sheet_).setName(automation::textArg(*value, name));
    book_->model.markChanged();
  } else if (kind != Kind::Put && member.id == kChartObjects) {
    result = chartObjectsOf(core_, book_, sheet_, args, name);
  } else if (kind == Kind::Get && member.id == kIndex) {
    result = Value(static_cast<int32_t>(sheet_ + 1));
  } else if (kind != Kind::Put && member.id == kSelect) {
    automation::requireArgs(args, 0, 0, name);
    book_->model.setActiveSheet(sheet_);
  } else {
    return false;
  }
  return true;
}

Value WorksheetObject::rangeOver(const Span& span) {
  for (auto& spare : spares_) {
    // Only this sheet holds it, and it holds it under the lock: nobody can
    // take it back meanwhile.
    if (spare && spare.use_count() == 1) {
      spare->reaim(span);
      return ObjectPtr(spare);
    }
  }
  auto range = std::make_shared<RangeObject>(core_, Area{book_, sheet_, span.first, span.last});
  // An empty place first; else one whose range is still held elsewhere.
  auto place = std::find(spares_.begin(), spares_.end(), nullptr);
  if (place == spares_.end()) place = spares_.begin() + (nextSpare_++ % spares_.size());
  *place = range;
  return ObjectPtr(std::move(range));
}

}  // namespace spreadsheet
