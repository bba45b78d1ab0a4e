#pragma once
// The embedded spreadsheet application, reached as "Excel.Application": an
// automation object over open workbooks, each a plain Workbook model.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/automation/Object.h"
#include "platform/spreadsheet/Model.h"

namespace spreadsheet {

// A workbook as the application holds it; objects that outlive its Close see
// `closed` and refuse further calls.
struct OpenBook {
  Workbook model;
  bool closed = false;
};
using BookPtr = std::shared_ptr<OpenBook>;

// State shared by the application object and every object reached from it.
struct AppCore {
  std::shared_ptr<std::recursive_mutex> lock = std::make_shared<std::recursive_mutex>();
  std::vector<BookPtr> books;  // in the order of the Workbooks collection
  BookPtr active;              // null when no workbook is open
  int sheetsInNewWorkbook = 3;
  int booksAdded = 0;
  bool visible = false;

  BookPtr addBook();
  BookPtr openBook(const std::string& path);
  void closeBook(const BookPtr& book);
  // The active workbook; raises when none is open.
  const BookPtr& activeBook() const;
};
using CorePtr = std::shared_ptr<AppCore>;

class Application : public automation::Object {
 public:
  using VisibilityObserver = std::function<void(Application&, bool visible)>;

  static std::shared_ptr<Application> create();

  // Who is told when a program sets Visible: the desktop program shows the
  // workbooks, the command line saves the result. Returns the one replaced.
  static VisibilityObserver setVisibilityObserver(VisibilityObserver observer);

  // Native access for the observers and tests; hold lock() while using it.
  AppCore& core() { return *core_; }
  std::recursive_mutex& mutex() { return lock(); }

  const char* typeName() const override { return "Application"; }

 protected:
  bool dispatch(Kind kind, std::string_view name, automation::Args args,
                const automation::Value* value, automation::Value& result) override;

 private:
  explicit Application(CorePtr core);
  CorePtr core_;
};

}  // namespace spreadsheet
