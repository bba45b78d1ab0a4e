#pragma once
// The window's two seams for whoever shows books in it: a lens for each
// sheet, made when a book gets its tab, and word of the current book
// changing, so that menu actions added to the window can follow it. What a
// book was made from travels with it as a BookOrigin, which the window keeps
// and never reads.
#include <QString>

#include "platform/spreadsheet/model/Model.h"

class QObject;

namespace spreadsheet::view {

class SheetLens;
class SheetModel;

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
