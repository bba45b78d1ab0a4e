#pragma once
// The window's seams for whoever shows books in it: a lens for each sheet,
// made when a book gets its tab, a panel under a sheet's table that follows
// its selection, and word of the current book changing, so that menu
// actions added to the window can follow it. What a
// book was made from travels with it as a BookOrigin, which the window keeps
// and never reads.
#include <QString>

#include "platform/spreadsheet/model/Model.h"

class QObject;
class QWidget;

namespace spreadsheet::view {

class SheetLens;
class SheetModel;
class SheetPanel;

// What the layer that shows a book knows of it; the window only keeps it.
struct BookOrigin {
  virtual ~BookOrigin() = default;
};

class BookPresenter {
 public:
  virtual ~BookPresenter() = default;
  // The lens that sheet `sheet` of `book` is shown through; `origin` is
  // null for a book the window found or opened itself.
  virtual SheetLens* MakeLens(const BookOrigin* origin, const spreadsheet::Workbook& book, SheetModel* sheet,
                              QObject* parent) = 0;
  // The panel under the table of the sheet that `lens` shows; null for none.
  virtual SheetPanel* MakePanel(const BookOrigin* origin, const spreadsheet::Workbook& book, SheetLens* lens,
                                QWidget* parent) {
    (void)origin;
    (void)book;
    (void)lens;
    (void)parent;
    return nullptr;
  }
  // The file to suggest when a book never saved is saved; empty leaves it to the window.
  virtual QString SuggestedFile(const BookOrigin* origin, const QString& bookName) {
    (void)origin;
    (void)bookName;
    return {};
  }
  // The current book changed, or a task of the presenter's ended: actions follow.
  virtual void CurrentBookChanged() {}
};

}  // namespace spreadsheet::view
