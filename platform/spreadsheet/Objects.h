#pragma once
// The automation objects reached from the application: workbooks, sheets,
// ranges, fonts and windows. Internal to the spreadsheet engine.
#include <array>
#include <vector>

#include "platform/spreadsheet/Application.h"

namespace spreadsheet {

using automation::Args;
using automation::Value;

// Base of every object below: holds the application's shared state.
class CoreObject : public automation::Object {
 public:
  explicit CoreObject(CorePtr core) : Object(core->lock), core_(std::move(core)) {}
  bool belongsTo(const CorePtr& core) const { return core_ == core; }

 protected:
  CorePtr core_;
};

class WorkbooksObject : public CoreObject {
 public:
  using CoreObject::CoreObject;
  const char* typeName() const override { return "Workbooks"; }
  const automation::Members& members() const override;
  bool dispatch(Kind, automation::Member, Args, const Value*, Value&) override;
  // Open reads its file outside the lock.
  bool dispatchUnlocked(Kind, automation::Member, Args, const Value*, Value&) override;
};

// Base of the objects that belong to one workbook.
class BookObject : public CoreObject {
 public:
  BookObject(CorePtr core, BookPtr book) : CoreObject(std::move(core)), book_(std::move(book)) {}
  const BookPtr& book() const { return book_; }

 protected:
  BookPtr book_;
};

class WorksheetsObject;

class WorkbookObject : public BookObject {
 public:
  using BookObject::BookObject;
  const char* typeName() const override { return "Workbook"; }
  const automation::Members& members() const override;
  bool dispatch(Kind, automation::Member, Args, const Value*, Value&) override;
  // SaveAs writes a snapshot outside the lock.
  bool dispatchUnlocked(Kind, automation::Member, Args, const Value*, Value&) override;

 private:
  // Its sheets collection, made once: a program that asks for it before
  // every cell gets the same object back.
  std::shared_ptr<WorksheetsObject> sheets_;
};

// A workbook's CustomDocumentProperties: Add(Name, LinkToContent, Type,
// Value) keeps a text property that SaveAs writes into the file.
class PropertiesObject : public BookObject {
 public:
  using BookObject::BookObject;
  const char* typeName() const override { return "DocumentProperties"; }
  const automation::Members& members() const override;
  bool dispatch(Kind, automation::Member, Args, const Value*, Value&) override;
};

class WorksheetsObject : public BookObject {
 public:
  using BookObject::BookObject;
  const char* typeName() const override { return "Sheets"; }
  const automation::Members& members() const override;
  bool dispatch(Kind, automation::Member, Args, const Value*, Value&) override;
  // Item(number or name); a sheet's object is made once and handed out again.
  Value item(Args args, std::string_view member);

 private:
  std::vector<automation::ObjectPtr> items_;  // by place; sheets are never removed
};

class RangeObject;

class WorksheetObject : public BookObject {
 public:
  WorksheetObject(CorePtr core, BookPtr book, size_t sheet)
      : BookObject(std::move(core), std::move(book)), sheet_(sheet) {}
  const char* typeName() const override { return "Worksheet"; }
  const automation::Members& members() const override;
  bool dispatch(Kind, automation::Member, Args, const Value*, Value&) override;

 private:
  // A Range over `span` of this sheet: one the caller has let go of is aimed
  // anew. A new Range (and Font) for every call added 14% to WriteTable's
  // instructions at 10,000 links (bench/engine_forms.sh).
  Value rangeOver(const struct Span& span);

  size_t sheet_;  // sheets are never removed, so the place stays the sheet's
  std::array<std::shared_ptr<RangeObject>, 4> spares_;
  size_t nextSpare_ = 0;
};

// A rectangle of cells on a sheet known from elsewhere.
struct Span {
  CellRef first;
  CellRef last;
};

// A rectangle of cells on one sheet.
struct Area {
  BookPtr book;
  size_t sheet;  // its place in the workbook
  CellRef first;
  CellRef last;
};

// Base of the objects that act on one area: a Range and its Font.
class AreaObject : public CoreObject {
 public:
  AreaObject(CorePtr core, Area area) : CoreObject(std::move(core)), area_(std::move(area)) {}

 protected:
  Area area_;
};

class FontObject : public AreaObject {
 public:
  using AreaObject::AreaObject;
  const char* typeName() const override { return "Font"; }
  const automation::Members& members() const override;
  bool dispatch(Kind, automation::Member, Args, const Value*, Value&) override;
};

class RangeObject : public AreaObject {
 public:
  using AreaObject::AreaObject;
  const char* typeName() const override { return "Range"; }
  const automation::Members& members() const override;
  bool dispatch(Kind, automation::Member, Args, const Value*, Value&) override;
  // Points a range nobody else holds at other cells of its sheet.
  void reaim(const Span& span) {
    area_.first = span.first;
    area_.last = span.last;
  }
};

class WindowObject : public BookObject {
 public:
  using BookObject::BookObject;
  const char* typeName() const override { return "Window"; }
  const automation::Members& members() const override;
  bool dispatch(Kind, automation::Member, Args, const Value*, Value&) override;
};

// Raises when the workbook was closed after the object was made.
void requireOpen(const BookPtr& book);
// The sheets collection or one sheet of a workbook, as Worksheets(...) and
// Sheets(...) read it: no argument, a 1-based number or a name.
Value sheetsOf(const CorePtr& core, const BookPtr& book, Args args, std::string_view member);
// The cells of Cells(row, column) and Range("A1" | "A1:B2") of a sheet.
Span cellsOf(Args args);
Span rangeOf(Args args);

}  // namespace spreadsheet
