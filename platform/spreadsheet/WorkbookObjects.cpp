// The Workbooks collection and a Workbook.
#include <filesystem>

#include "platform/spreadsheet/Objects.h"
#include "platform/spreadsheet/io/XlsxWriter.h"

namespace spreadsheet {

using automation::Error;
using automation::ObjectPtr;

void requireOpen(const BookPtr& book) {
  if (book->closed) throw Error("The workbook '" + book->model.name() + "' has been closed");
}

namespace {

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

}  // namespace

bool WorkbooksObject::dispatch(Kind kind, std::string_view name, Args args, const Value*,
                               Value& result) {
  if (core_->quit) throw Error("The application has quit");
  if (kind == Kind::Get && name == "count") {
    result = Value(static_cast<int32_t>(core_->books.size()));
  } else if (kind == Kind::Get && name == "item") {
    result = itemOf(core_, args, name);
  } else if (name == "add" && kind != Kind::Put) {
    automation::requireArgs(args, 0, 0, name);
    result = bookValue(core_, core_->addBook());
  } else if (name == "open" && kind != Kind::Put) {
    automation::requireArgs(args, 1, 1, name);
    result = bookValue(core_, core_->openBook(automation::textArg(args[0], name)));
  } else {
    return false;
  }
  return true;
}

bool WorkbookObject::dispatch(Kind kind, std::string_view name, Args args, const Value*,
                              Value& result) {
  requireOpen(book_);
  Workbook& model = book_->model;
  if (kind == Kind::Get && name == "name") {
    result = Value(model.name());
  } else if (kind == Kind::Get && name == "fullname") {
    result = Value(model.path().empty() ? model.name() : model.path());
  } else if (kind == Kind::Get && name == "saved") {
    result = Value(model.saved());
  } else if (kind == Kind::Get && (name == "worksheets" || name == "sheets")) {
    result = sheetsOf(core_, book_, args, name);
  } else if (kind == Kind::Call && name == "close") {
    automation::requireArgs(args, 0, 0, name);
    core_->closeBook(book_);
  } else if (kind == Kind::Call && name == "activate") {
    automation::requireArgs(args, 0, 0, name);
    core_->active = book_;
  } else if (kind == Kind::Call && name == "saveas") {
    automation::requireArgs(args, 1, 1, name);
    const std::string& path = automation::textArg(args[0], name);
    writeXlsx(model, path);
    std::error_code ec;
    auto full = std::filesystem::absolute(path, ec).lexically_normal();
    model.setPath(ec ? path : full.string());
    model.setName(full.filename().string());
    model.markSaved();
  } else {
    return false;
  }
  return true;
}

}  // namespace spreadsheet
