#pragma once
// The embedded spreadsheet application, reached as "Excel.Application": an
// automation object over open workbooks, each a plain Workbook model.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/automation/Object.h"
#include "platform/spreadsheet/model/Model.h"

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
  std::shared_ptr<automation::ServerLock> lock = std::make_shared<automation::ServerLock>();
  std::vector<BookPtr> books;  // in the order of the Workbooks collection
  // The one active workbook, as a spreadsheet application has: the last made
  // active by any caller; null when no workbook is open. A run that must not
  // share it works in an application of its own.
  BookPtr active;
  int sheetsInNewWorkbook = 3;
  int booksAdded = 0;
  bool visible = false;
  bool quit = false;

  BookPtr AddBook();
  // The open workbook read from `fullPath`, or null.
  BookPtr FindOpen(const std::string& fullPath) const;
  // Adds a workbook read from a file and makes it the active one; when the
  // same file was opened meanwhile, that one is kept instead.
  BookPtr InsertOpened(Workbook model);
  void CloseBook(const BookPtr& book);
  // The active workbook; raises when none is open.
  const BookPtr& ActiveBook() const;
};
using CorePtr = std::shared_ptr<AppCore>;

// What a view of the application may see, read-only, while it holds the lock.
class AppView {
 public:
  explicit AppView(const AppCore& core) : core_(core) {}
  // Open workbooks in the order of the Workbooks collection.
  size_t BookCount() const { return core_.books.size(); }
  const Workbook& GetBook(size_t index) const { return core_.books.at(index)->model; }
  // A hold on an open workbook that outlives its Close: a window keeps one
  // and reads through it, under the lock, until it sees `closed`.
  std::shared_ptr<const OpenBook> GetBookHandle(size_t index) const { return core_.books.at(index); }
  // Null when no workbook is open.
  const Workbook* ActiveBook() const { return core_.active ? &core_.active->model : nullptr; }
  bool Visible() const { return core_.visible; }
  int SheetsInNewWorkbook() const { return core_.sheetsInNewWorkbook; }

 private:
  const AppCore& core_;
};

class Application : public automation::Object {
 public:
  // Told, after the call that changed it has released the lock, that a
  // program showed or hid the application: the desktop program shows the
  // workbooks in its window.
  using VisibilityObserver = std::function<void(const std::shared_ptr<Application>&, bool visible)>;

  static std::shared_ptr<Application> Create(VisibilityObserver observer = {});

  // Runs fn(const AppView&) under the application's lock and returns its result.
  template <class Fn>
  decltype(auto) Read(Fn&& fn) const {
    std::lock_guard guard(*core_->lock);
    return std::forward<Fn>(fn)(AppView(*core_));
  }

  // The automation object of an open workbook, found by the hold a view
  // keeps on it; empty once the workbook is closed.
  automation::Value GetWorkbook(const std::shared_ptr<const OpenBook>& handle) const;
  // The hold on the workbook behind an automation object of this
  // application's, as a run hands its result over; null for any other value.
  std::shared_ptr<const OpenBook> BookOf(const automation::Value& workbook) const;

  const char* TypeName() const override { return "Application"; }
  const automation::Members& GetMembers() const override;

 protected:
  bool Dispatch(Kind kind, automation::Member member, automation::Args args,
                const automation::Value* value, automation::Value& result) override;

 private:
  Application(CorePtr core, VisibilityObserver observer);
  void SetVisible(bool visible);
  void Quit();

  CorePtr core_;
  VisibilityObserver observer_;
};

}  // namespace spreadsheet
