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
  bool BelongsTo(const CorePtr& core) const { return core_ == core; }

 protected:
  CorePtr core_;
};

class WorkbooksObject : public CoreObject {
 public:
  using CoreObject::CoreObject;
  const char* TypeName() const override { return "Workbooks"; }
  const automation::Members& GetMembers() const override;
  bool Dispatch(Kind, automation::Member, Args, const Value*, Value&) override;
  // Open reads its file outside the lock.
  bool DispatchUnlocked(Kind, automation::Member, Args, const Value*, Value&) override;
};

// Base of the objects that belong to one workbook.
class BookObject : public CoreObject {
 public:
  BookObject(CorePtr core, BookPtr book) : CoreObject(std::move(core)), book_(std::move(book)) {}
  const BookPtr& GetBook() const { return book_; }

 protected:
  BookPtr book_;
};

class WorksheetsObject;

class WorkbookObject : public BookObject {
 public:
  using BookObject::BookObject;
  const char* TypeName() const override { return "Workbook"; }
  const automation::Members& GetMembers() const override;
  bool Dispatch(Kind, automation::Member, Args, const Value*, Value&) override;
  // SaveAs writes a snapshot outside the lock.
  bool DispatchUnlocked(Kind, automation::Member, Args, const Value*, Value&) override;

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
  const char* TypeName() const override { return "DocumentProperties"; }
  const automation::Members& GetMembers() const override;
  bool Dispatch(Kind, automation::Member, Args, const Value*, Value&) override;
};

class WorksheetsObject : public BookObject {
 public:
  using BookObject::BookObject;
  const char* TypeName() const override { return "Sheets"; }
  const automation::Members& GetMembers() const override;
  bool Dispatch(Kind, automation::Member, Args, const Value*, Value&) override;
  // Item(number or name); a sheet's object is made once and handed out again.
  Value Item(Args args, std::string_view member);

 private:
  std::vector<automation::ObjectPtr> items_;  // by place; sheets are never removed
};

class RangeObject;

class WorksheetObject : public BookObject {
 public:
  WorksheetObject(CorePtr core, BookPtr book, size_t sheet)
      : BookObject(std::move(core), std::move(book)), sheet_(sheet) {}
  const char* TypeName() const override { return "Worksheet"; }
  const automation::Members& GetMembers() const override;
  bool Dispatch(Kind, automation::Member, Args, const Value*, Value&) override;

 private:
  // A Range over `span` of this sheet: one the caller has let go of is aimed
  // anew. A new Range (and Font) for every call added 14% to WriteTable's
  // instructions at 10,000 links (bench/engine_forms.sh).
  Value RangeOver(const struct Span& span);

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
  const char* TypeName() const override { return "Font"; }
  const automation::Members& GetMembers() const override;
  bool Dispatch(Kind, automation::Member, Args, const Value*, Value&) override;
};

class RangeObject : public AreaObject {
 public:
  using AreaObject::AreaObject;
  const char* TypeName() const override { return "Range"; }
  const automation::Members& GetMembers() const override;
  bool Dispatch(Kind, automation::Member, Args, const Value*, Value&) override;
  // Points a range nobody else holds at other cells of its sheet.
  void Reaim(const Span& span) {
    area_.first = span.first;
    area_.last = span.last;
  }
};

class WindowObject : public BookObject {
 public:
  using BookObject::BookObject;
  const char* TypeName() const override { return "Window"; }
  const automation::Members& GetMembers() const override;
  bool Dispatch(Kind, automation::Member, Args, const Value*, Value&) override;
};

// Raises when the workbook was closed after the object was made.
void RequireOpen(const BookPtr& book);
// The sheets collection or one sheet of a workbook, as Worksheets(...) and
// Sheets(...) read it: no argument, a 1-based number or a name.
Value SheetsOf(const CorePtr& core, const BookPtr& book, Args args, std::string_view member);
// The cells of Cells(row, column) and Range("A1" | "A1:B2") of a sheet.
Span CellsOf(Args args);
Span RangeOf(Args args);

}  // namespace spreadsheet
