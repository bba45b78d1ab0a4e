#pragma once
// The automation objects reached from the application: workbooks, sheets,
// ranges, fonts and windows. Internal to the spreadsheet engine.
#include "platform/spreadsheet/Application.h"

namespace spreadsheet {

using automation::Args;
using automation::Value;

// Base of every object below: holds the application's shared state.
class CoreObject : public automation::Object {
 public:
  explicit CoreObject(CorePtr core) : Object(core->lock), core_(std::move(core)) {}

 protected:
  CorePtr core_;
};

class WorkbooksObject : public CoreObject {
 public:
  using CoreObject::CoreObject;
  const char* typeName() const override { return "Workbooks"; }
  bool dispatch(Kind, std::string_view, Args, const Value*, Value&) override;
};

class WorkbookObject : public CoreObject {
 public:
  WorkbookObject(CorePtr core, BookPtr book) : CoreObject(std::move(core)), book_(std::move(book)) {}
  const char* typeName() const override { return "Workbook"; }
  bool dispatch(Kind, std::string_view, Args, const Value*, Value&) override;

 private:
  BookPtr book_;
};

class WorksheetsObject : public CoreObject {
 public:
  WorksheetsObject(CorePtr core, BookPtr book) : CoreObject(std::move(core)), book_(std::move(book)) {}
  const char* typeName() const override { return "Sheets"; }
  bool dispatch(Kind, std::string_view, Args, const Value*, Value&) override;

 private:
  BookPtr book_;
};

class WorksheetObject : public CoreObject {
 public:
  WorksheetObject(CorePtr core, BookPtr book, Sheet* sheet)
      : CoreObject(std::move(core)), book_(std::move(book)), sheet_(sheet) {}
  const char* typeName() const override { return "Worksheet"; }
  bool dispatch(Kind, std::string_view, Args, const Value*, Value&) override;

 private:
  BookPtr book_;
  Sheet* sheet_;
};

// A rectangle of cells on one sheet.
struct Area {
  BookPtr book;
  Sheet* sheet;
  CellRef first;
  CellRef last;
};

class RangeObject : public CoreObject {
 public:
  RangeObject(CorePtr core, Area area) : CoreObject(std::move(core)), area_(std::move(area)) {}
  const char* typeName() const override { return "Range"; }
  bool dispatch(Kind, std::string_view, Args, const Value*, Value&) override;

 private:
  Area area_;
};

class FontObject : public CoreObject {
 public:
  FontObject(CorePtr core, Area area) : CoreObject(std::move(core)), area_(std::move(area)) {}
  const char* typeName() const override { return "Font"; }
  bool dispatch(Kind, std::string_view, Args, const Value*, Value&) override;

 private:
  Area area_;
};

class WindowObject : public CoreObject {
 public:
  WindowObject(CorePtr core, BookPtr book) : CoreObject(std::move(core)), book_(std::move(book)) {}
  const char* typeName() const override { return "Window"; }
  bool dispatch(Kind, std::string_view, Args, const Value*, Value&) override;

 private:
  BookPtr book_;
};

// Raises when the workbook was closed after the object was made.
void requireOpen(const BookPtr& book);
// The sheets collection or one sheet of a workbook, as Worksheets(...) and
// Sheets(...) read it: no argument, a 1-based number or a name.
Value sheetsOf(const CorePtr& core, const BookPtr& book, Args args, std::string_view member);
// Cells(row, column) and Range("A1" | "A1:B2") of a sheet.
Value cellsOf(const CorePtr& core, const BookPtr& book, Sheet* sheet, Args args);
Value rangeOf(const CorePtr& core, const BookPtr& book, Sheet* sheet, Args args);

}  // namespace spreadsheet
