#pragma once
// What the workbook window keeps of each book it shows, for the files that
// make up the window.
#include <QTabWidget>
#include <memory>
#include <vector>

#include "platform/spreadsheet/view/WorkbookWindow.h"

namespace spreadsheet::view {

struct WorkbookWindow::Page {
  SheetModel* model;
  SheetLens* lens;
  FrozenTableView* view;
  SheetPanel* panel;  // under the table; null for none
  QWidget* tab;       // the sheet's tab: the table, or the table over its panel
};

struct WorkbookWindow::Book {
  std::shared_ptr<spreadsheet::Application> app;  // the one that holds it
  BookHandle handle;
  std::shared_ptr<const spreadsheet::Workbook> snapshot;  // what the pages show
  QTabWidget* sheets;
  std::vector<Page> pages;
  // What was last looked for in this book, and how far it got.
  QString findText;
  QString findStatus;
};

}  // namespace spreadsheet::view
