// The Workbooks collection and a Workbook.
#include <filesystem>

#include "platform/spreadsheet/Objects.h"
#include "platform/spreadsheet/io/WorkbookReader.h"
#include "platform/spreadsheet/io/XlsxWriter.h"

namespace spreadsheet {

using automation::Error;
using automation::ObjectPtr;

// Objects can outlast the book they refer to, so the Dispatch methods call this before they touch
// the model.
void RequireOpen(const BookPtr& book) {
  if (book->closed) throw Error("The workbook '" + book->model.Name() + "' has been closed");
}

namespace {

// Makes the path absolute and folds "." and ".." by text alone, without following links:
// /a/b/../c.xlsx becomes /a/c.xlsx. Open and SaveAs both use it, so different spellings of a path
// compare equal. If the path can't be made absolute, it comes back as given.
std::string FullPath(const std::string& path) {
  std::error_code ec;
  const auto full = std::filesystem::absolute(path, ec).lexically_normal();
  return ec ? path : full.string();
}

// Makes a new wrapper each time, so two lookups of one book give two objects over the same shared
// state.
Value BookValue(const CorePtr& core, const BookPtr& book) {
  return ObjectPtr(std::make_shared<WorkbookObject>(core, book));
}

// Finds an open book by exact name or by 1-based position. If several share a name, the first in
// core->books wins.
Value ItemOf(const CorePtr& core, Args args, std::string_view name) {
  automation::RequireArgs(args, 1, 1, name);
  if (args[0].GetKind() == Value::Kind::Text) {
    for (const BookPtr& book : core->books)
      if (book->model.Name() == args[0].AsText()) return BookValue(core, book);
    throw Error("Subscript out of range: no workbook named '" + args[0].AsText() + "'");
  }
  int32_t index = automation::IntArg(args, 0, name);
  if (index < 1 || static_cast<size_t>(index) > core->books.size())
    throw Error("Subscript out of range: workbook " + std::to_string(index) + " of " +
                std::to_string(core->books.size()));
  return BookValue(core, core->books[index - 1]);
}

// The members of the Workbooks collection, of a Workbook and of its
// CustomDocumentProperties.
enum BooksMember : automation::MemberId { kCount, kItem, kAdd, kOpen };
// Open, which carries the extra flag, is handled in DispatchUnlocked and not in Dispatch.
const automation::Members kBooksMembers{{kCount, "Count"}, {kItem, "Item"}, {kAdd, "Add"}, {kOpen, "Open", true}};

enum BookMember : automation::MemberId {
  kName,
  kFullName,
  kSaved,
  kWorksheets,
  kCustomDocumentProperties,
  kClose,
  kActivate,
  kSaveAs
};
// Worksheets and Sheets are one member under two names. SaveAs is flagged like Open above, as it
// also does its file work in DispatchUnlocked.
const automation::Members kBookMembers{{kName, "Name"},
                                       {kFullName, "FullName"},
                                       {kSaved, "Saved"},
                                       {kWorksheets, "Worksheets"},
                                       {kWorksheets, "Sheets"},
                                       {kCustomDocumentProperties, "CustomDocumentProperties"},
                                       {kClose, "Close"},
                                       {kActivate, "Activate"},
                                       {kSaveAs, "SaveAs", true}};

enum PropertiesMember : automation::MemberId { kAddProperty };
const automation::Members kPropertiesMembers{{kAddProperty, "Add"}};

}  // namespace

const automation::Members& WorkbooksObject::GetMembers() const { return kBooksMembers; }
const automation::Members& WorkbookObject::GetMembers() const { return kBookMembers; }
const automation::Members& PropertiesObject::GetMembers() const { return kPropertiesMembers; }

// The collection belongs to the application and not to a book, so it checks for quit instead of
// calling RequireOpen.
bool WorkbooksObject::Dispatch(Kind kind, automation::Member member, Args args, const Value*,
                               Value& result) {
  if (core_->quit) throw Error("The application has quit");
  const std::string_view name = member.name;
  if (kind == Kind::Get && member.id == kCount) {
    result = Value(static_cast<int32_t>(core_->books.size()));
  } else if (kind == Kind::Get && member.id == kItem) {
    result = ItemOf(core_, args, name);
  } else if (member.id == kAdd && kind != Kind::Put) {
    automation::RequireArgs(args, 0, 0, name);
    result = BookValue(core_, core_->AddBook());
  } else {
    return false;
  }
  return true;
}

bool WorkbookObject::Dispatch(Kind kind, automation::Member member, Args args, const Value*,
                              Value& result) {
  RequireOpen(book_);
  Workbook& model = book_->model;
  const std::string_view name = member.name;
  if (kind == Kind::Get && member.id == kName) {
    result = Value(model.Name());
  } else if (kind == Kind::Get && member.id == kFullName) {
    // A book that has no path yet reports its bare name.
    result = Value(model.Path().empty() ? model.Name() : model.Path());
  } else if (kind == Kind::Get && member.id == kSaved) {
    result = Value(model.Saved());
  } else if (kind == Kind::Get && member.id == kWorksheets) {
    automation::RequireArgs(args, 0, 1, name);
    // Made on first use and then kept, so the sheet objects cached inside it survive between calls
    // on this workbook object.
    if (!sheets_) sheets_ = std::make_shared<WorksheetsObject>(core_, book_);
    result = args.empty() ? Value(ObjectPtr(sheets_)) : sheets_->Item(args, name);
  } else if (kind == Kind::Get && member.id == kCustomDocumentProperties) {
    automation::RequireArgs(args, 0, 0, name);
    result = ObjectPtr(std::make_shared<PropertiesObject>(core_, book_));
  } else if (kind == Kind::Call && member.id == kClose) {
    automation::RequireArgs(args, 0, 0, name);
    core_->CloseBook(book_);
  } else if (kind == Kind::Call && member.id == kActivate) {
    automation::RequireArgs(args, 0, 0, name);
    core_->active = book_;
  } else {
    return false;
  }
  return true;
}

// Opens a file in three steps: look for an open copy under the lock, read the file without it,
// then take the lock again to insert the result. Other work can go on during a slow read.
bool WorkbooksObject::DispatchUnlocked(Kind kind, automation::Member member, Args args, const Value*,
                                       Value& result) {
  if (member.id != kOpen || kind == Kind::Put) return false;
  const std::string_view name = member.name;
  automation::RequireArgs(args, 1, 1, name);
  const std::string& path = automation::TextArg(args[0], name);
  {
    std::lock_guard guard(GetLock());
    if (core_->quit) throw Error("The application has quit");
    // A file that is already open is made active and returned instead of being read a second time.
    if (BookPtr open = core_->FindOpen(FullPath(path))) {
      core_->active = open;
      result = BookValue(core_, open);
      return true;
    }
  }
  // The first guard has ended by now. If reading throws, the list of books hasn't been touched.
  std::unique_ptr<Workbook> read = ReadWorkbookFile(path);
  std::lock_guard guard(GetLock());
  // The application may have quit while the lock was free, so the earlier check no longer holds.
  if (core_->quit) throw Error("The application has quit");
  result = BookValue(core_, core_->InsertOpened(std::move(*read)));
  return true;
}

// Saves in three steps: copy the model under the lock, write the copy without it, then record the
// new path, name and saved state under the lock.
bool WorkbookObject::DispatchUnlocked(Kind kind, automation::Member member, Args args, const Value*, Value&) {
  if (kind != Kind::Call || member.id != kSaveAs) return false;
  const std::string_view name = member.name;
  automation::RequireArgs(args, 1, 1, name);
  const std::string& path = automation::TextArg(args[0], name);
  std::optional<Workbook> snapshot;
  {
    std::lock_guard guard(GetLock());
    RequireOpen(book_);
    // Writing from a copy gives the file one consistent state, even if cells change in the
    // meantime.
    snapshot.emplace(book_->model);
  }
  // A throw here leaves the book's path, name and saved state as they were.
  WriteXlsx(*snapshot, path);
  std::lock_guard guard(GetLock());
  Workbook& model = book_->model;
  const std::string full = FullPath(path);
  model.SetPath(full);
  // The book takes the file's name, so /tmp/a.xlsx makes it "a.xlsx", and ItemOf then finds it
  // under that name.
  model.SetName(std::filesystem::path(full).filename().string());
  // Uses the copy's change count, not the current one. If the copy was taken at 7 and an edit
  // during the write made it 8, the book is marked saved at 7 and that edit still counts as
  // unsaved.
  model.MarkSavedAt(snapshot->ChangeCount());
  return true;
}

bool PropertiesObject::Dispatch(Kind kind, automation::Member member, Args args, const Value*, Value&) {
  RequireOpen(book_);
  const std::string_view name = member.name;
  if (kind != Kind::Call || member.id != kAddProperty) return false;
  automation::RequireArgs(args, 4, 4, name);
  // Four arguments are required, but only the first, the property's name, and the fourth, its
  // value, are used.
  book_->model.SetCustomProperty(args[0].AsText(), args[3].AsText());
  book_->model.MarkChanged();
  return true;
}

}  // namespace spreadsheet
