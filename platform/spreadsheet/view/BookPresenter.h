#pragma once
// The window's seams for whoever shows books in it: a lens for each sheet,
// made when a book gets its tab, a panel under a sheet's table that follows
// its selection, and word of the current book changing, so that menu
// actions added to the window can follow it. Each is told which book by its
// handle: whatever the layer knows of a book, it keeps itself.
#include <QString>
#include <memory>

#include "platform/spreadsheet/Application.h"

class QObject;
class QWidget;

namespace spreadsheet::view {

class SheetLens;
class SheetModel;
class SheetPanel;

using BookHandle = std::shared_ptr<const spreadsheet::OpenBook>;

class BookPresenter {
 public:
  virtual ~BookPresenter() = default;
  // The lens that `sheet` of `book`, as `snapshot` holds it, is shown through.
  virtual SheetLens* MakeLens(const BookHandle& book, const spreadsheet::Workbook& snapshot, SheetModel* sheet,
                              QObject* parent) = 0;
  // The panel under the table of the sheet that `lens` shows; null for none.
  virtual SheetPanel* MakePanel(SheetLens* lens, QWidget* parent) {
    (void)lens;
    (void)parent;
    return nullptr;
  }
  // The file to suggest when a book never saved is saved; empty leaves it to the window.
  virtual QString SuggestedFile(const BookHandle& book, const QString& bookName) {
    (void)book;
    (void)bookName;
    return {};
  }
  // The current book changed, or a task of the presenter's ended: actions follow.
  virtual void CurrentBookChanged() {}
};

}  // namespace spreadsheet::view
