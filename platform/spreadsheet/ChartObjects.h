#pragma once
// The automation objects of a sheet's line charts, modelled on the
// spreadsheet program's: Worksheet.ChartObjects.Add(Left, Top, Width,
// Height).Chart, its SeriesCollection.NewSeries, a series' Name, Values and
// XValues (references such as "='Лист1'!$C$2:$F$2"), and the chart's
// ChartType (line only) and DisplayBlanksAs. Internal to the engine.
#include "platform/spreadsheet/Objects.h"

namespace spreadsheet {

// Base of the objects below: one sheet of one workbook.
class SheetPartObject : public BookObject {
 public:
  SheetPartObject(CorePtr core, BookPtr book, size_t sheet)
      : BookObject(std::move(core), std::move(book)), sheet_(sheet) {}

 protected:
  const Sheet& GetSheet() const { return *book_->model.Sheets().at(sheet_); }
  // The chart to change; the workbook counts the change.
  LineChart& WritableChart(size_t chart);

  size_t sheet_;
};

// Worksheet.ChartObjects: Count, Item(n) and Add(Left, Top, Width, Height),
// in points; the chart is placed on the cell under its top-left corner,
// rows 15 points high and columns 48 points wide, as a new sheet has them.
class ChartObjectsObject : public SheetPartObject {
 public:
  using SheetPartObject::SheetPartObject;
  const char* TypeName() const override { return "ChartObjects"; }
  const automation::Members& GetMembers() const override;
  bool Dispatch(Kind, automation::Member, Args, const Value*, Value&) override;
};

// One chart of a sheet: as ChartObject its Chart, as Chart the rest.
class ChartObject : public SheetPartObject {
 public:
  ChartObject(CorePtr core, BookPtr book, size_t sheet, size_t chart, bool frame)
      : SheetPartObject(std::move(core), std::move(book), sheet), chart_(chart), frame_(frame) {}
  const char* TypeName() const override { return frame_ ? "ChartObject" : "Chart"; }
  const automation::Members& GetMembers() const override;
  bool Dispatch(Kind, automation::Member, Args, const Value*, Value&) override;

 private:
  size_t chart_;
  bool frame_;  // the ChartObject that holds the Chart
};

// Chart.SeriesCollection: Count, Item(n), NewSeries; and one Series of it.
class SeriesObject : public SheetPartObject {
 public:
  // series is npos for the collection itself.
  SeriesObject(CorePtr core, BookPtr book, size_t sheet, size_t chart, size_t series)
      : SheetPartObject(std::move(core), std::move(book), sheet), chart_(chart), series_(series) {}
  const char* TypeName() const override { return series_ == npos ? "SeriesCollection" : "Series"; }
  const automation::Members& GetMembers() const override;
  bool Dispatch(Kind, automation::Member, Args, const Value*, Value&) override;
  static constexpr size_t npos = size_t(-1);

 private:
  bool Collection(Kind, automation::Member, Args, Value&);
  size_t chart_;
  size_t series_;
};

// ChartObjects of a worksheet, for Worksheet.ChartObjects.
Value ChartObjectsOf(const CorePtr& core, const BookPtr& book, size_t sheet, Args args, std::string_view member);

}  // namespace spreadsheet
