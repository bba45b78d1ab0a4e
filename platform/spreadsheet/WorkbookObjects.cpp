// The Workbooks collection and a Workbook.
#include <filesystem>

#include "platform/spreadsheet/Objects.h"
#include "platform/spreadsheet/io/WorkbookReader.h"
#include "platform/spreadsheet/io/XlsxWriter.h"

namespace spreadsheet {

using automation::Error;
using automation::ObjectPtr;

void requireOpen(const BookPtr& book) {
  if (book->closed) throw Error("The workbook '" + book->model.name() + "' has been closed");
}

namespace {

std::string fullPath(const std::string& path) {
  std::error_code ec;
  const auto full = std::filesystem::absolute(path, ec).lexically_normal();
  return ec ? path : full.string();
}

Value bookValue(const CorePtr& core, const BookPtr& book) {
  return ObjectPtr(std::make_shared<WorkbookObject>(core, book));
}

Value itemOf(const CorePtr& core, Args args, std::string_view name) {
  automation::requireArgs(args, 1, 1, name);
  if (args[0].kind() == Value::Kind::Text) {
    for (const BookPtr& book : core->books)
      if (book->model.name() == args[0].asText()) return bookValue(core, book);
    throw Error("Subscript out of range: no workbook named '" + args[0].asText() + "'");
  }
  int32_t index = automation::intArg(args, 0, name);
  if (index < 1 || static_cast<size_t>(index) > core->books.size())
    throw Error("Subscript out of range: workbook " + std::to_string(index) + " of " +
                std::to_string(core->books.size()));
  return bookValue(core, core->books[index - 1]);
}

// The members of the Workbooks collection, of a Workbook and of its
// CustomDocumentProperties.
enum BooksMember : automation::MemberId { kCount, kItem, kAdd, kOpen };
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

const automation::Members& WorkbooksObject::members() const { return kBooksMembers; }
const automation::Members& WorkbookObject::members() const { return kBookMembers; }
const automation::Members& PropertiesObject::members() const { return kPropertiesMembers; }

bool WorkbooksObject::dispatch(Kind kind, automation::Member member, Args args, const Value*,
                               Value& result) {
  if (core_->quit) throw Error("The application has quit");
  const std::string_view name = member.name;
  if (kind == Kind::Get && member.id == kCount) {
    result = Value(static_cast<int32_t>(core_->books.size()));
  } else if (kind == Kind::Get && member.id == kItem) {
    result = itemOf(core_, args, name);
  } else if (member.id == kAdd && kind != Kind::Put) {
    automation::requireArgs(args, 0, 0, name);
    result = bookValue(core_, core_->addBook());
  } else {
    return false;
  }
  return true;
}

bool WorkbookObject::dispatch(Kind kind, automation::Member member, Args args, const Value*,
                              Value& result) {
  requireOpen(book_);
  Workbook& model = book_->model;
  const std::string_view name = member.name;
  if (kind == Kind::Get && member.id == kName) {
    result = Value(model.name());
  } else if (kind == Kind::Get && member.id == kFullName) {
    result = Value(model.path().empty() ? model.name() : model.path());
  } else if (kind == Kind::Get && member.id == kSaved) {
    result = Value(model.saved());
  } else if (kind == Kind::Get && member.id == kWorksheets) {
    automation::requireArgs(args, 0, 1, name);
    if (!sheets_) sheets_ = std::make_shared<WorksheetsObject>(core_, book_);
    result = args.empty() ? Value(ObjectPtr(sheets_)) : sheets_->item(args, name);
  } else if (kind == Kind::Get && member.id == kCustomDocumentProperties) {
    automation::requireArgs(args, 0, 0, name);
    result = ObjectPtr(std::make_shared<PropertiesObject>(core_, book_));
  } else if (kind == Kind::Call && member.id == kClose) {
    automation::requireArgs(args, 0, 0, name);
    core_->closeBook(book_);
  } else if (kind == Kind::Call && member.id == kActivate) {
    automation::requireArgs(args, 0, 0, name);
    core_->active = book_;
  } else {
    return false;
  }
  return true;
}

bool WorkbooksObject::dispatchUnlocked(Kind kind, automation::Member member, Args args, const Value*,
                                       Value& result) {
  if (member.id != kOpen || kind == Kind::Put) return false;
  const std::string_view name = member.name;
  automation::requireArgs(args, 1, 1, name);
  const std::string& path = automation::textArg(args[0], name);
  {
    std::lock_guard guard(lock());
    if (core_->quit) throw Error("The application has quit");
    if (BookPtr open = core_->findOpen(fullPath(path))) {
      core_->active = open;
      result = bookValue(core_, open);
      return true;
    }
  }
  std::unique_ptr<Workbook> read = readWorkbookFile(path);
  std::lock_guard guard(lock());
  if (core_->quit) throw Error("The application has quit");
  result = bookValue(core_, core_->insertOpened(std::move(*read)));
  return true;
}

bool WorkbookObject::dispatchUnlocked(Kind kind, automation::Member member, Args args, const Value*, Value&) {
  if (kind != Kind::Call || member.id != kSaveAs) return false;
  const std::string_view name = member.name;
  automation::requireArgs(args, 1, 1, name);
  const std::string& path = automation::textArg(args[0], name);
  std::optional<Workbook> snapshot;
  {
    std::lock_guard guard(lock());
    requireOpen(book_);
    snapshot.emplace(book_->model);
  }
  writeXlsx(*snapshot, path);
  std::lock_guard guard(lock());
  Workbook& model = book_->model;
  const std::string full = fullPath(path);
  model.setPath(full);
  model.setName(std::filesystem::path(full).filename().string());
  model.markSavedAt(snapshot->changeCount());
  return true;
}

bool PropertiesObject::dispatch(Kind kind, automation::Member member, Args args, const Value*, Value&) {
  requireOpen(book_);
  const std::string_view name = member.name;
  if (kind != Kind::Call || member.id != kAddProperty) return false;
  automation::requireArgs(args, 4, 4, name);
  book_->model.setCustomProperty(args[0].asText(), args[3].asText());
  book_->model.markChanged();
  return true;
}

}  // namespace spreadsheet
