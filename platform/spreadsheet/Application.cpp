/*
 * Keeps the open workbooks and the active one among them, and answers the automation members of
 * the application itself. AppCore adds, finds and closes books and moves the active pointer along
 * with the list. Application passes the same core to the objects it hands out, so a change made
 * through one shows in the others. Dispatch chooses by the kind of access first and the member id
 * second, and refuses calls once Quit has run.
 */
#include "platform/spreadsheet/Application.h"

#include <filesystem>

#include "platform/automation/Registry.h"
#include "platform/spreadsheet/Objects.h"

namespace spreadsheet {

BookPtr AppCore::AddBook() {
  auto book = std::make_shared<OpenBook>();
  // The counter only grows, so a closed book's number is not used again: after Книга1 and Книга2,
  // closing Книга1 still makes the next one Книга3.
  book->model.SetName("Книга" + std::to_string(++booksAdded));
  for (int i = 1; i <= sheetsInNewWorkbook; ++i) book->model.AddSheet("Лист" + std::to_string(i));
  books.push_back(book);
  return active = book;
}

BookPtr AppCore::FindOpen(const std::string& fullPath) const {
  for (const BookPtr& book : books)
    if (book->model.Path() == fullPath) return book;
  return nullptr;
}

BookPtr AppCore::InsertOpened(Workbook model) {
  if (BookPtr open = FindOpen(model.Path())) return active = open;
  auto book = std::make_shared<OpenBook>();
  book->model = std::move(model);
  // A book just read equals its file, so it starts out as saved whatever its model counted while
  // being filled.
  book->model.MarkSaved();
  books.push_back(book);
  return active = book;
}

void AppCore::CloseBook(const BookPtr& book) {
  std::erase(books, book);
  book->closed = true;
  // The last book in the list takes over, not the one active before: with Книга1, Книга2 and
  // Книга3 open and the first active, closing it activates Книга3. Closing an inactive book leaves
  // the active one alone.
  if (active == book) active = books.empty() ? nullptr : books.back();
}

const BookPtr& AppCore::ActiveBook() const {
  if (!active) throw automation::Error("No workbook is open");
  return active;
}

std::shared_ptr<Application> Application::Create(VisibilityObserver observer) {
  // make_shared cannot reach the private constructor, hence the plain new.
  return std::shared_ptr<Application>(
      new Application(std::make_shared<AppCore>(), std::move(observer)));
}

// The base class is initialised before the members, so core->lock is read while core still holds
// its pointer; the move into core_ comes after.
Application::Application(CorePtr core, VisibilityObserver observer)
    : Object(core->lock), core_(std::move(core)), observer_(std::move(observer)) {}

automation::Value Application::GetWorkbook(const std::shared_ptr<const OpenBook>& handle) const {
  std::lock_guard guard(*core_->lock);
  // The list holds the writable pointer that WorkbookObject needs and the read-only handle cannot
  // give.
  for (const BookPtr& book : core_->books)
    if (book == handle) return automation::ObjectPtr(std::make_shared<WorkbookObject>(core_, book));
  return {};
}

std::shared_ptr<const OpenBook> Application::BookOf(const automation::Value& workbook) const {
  if (!workbook.IsObject()) return nullptr;
  const auto object = std::dynamic_pointer_cast<WorkbookObject>(workbook.AsObject());
  if (!object || !object->BelongsTo(core_)) return nullptr;
  return object->GetBook();
}

// A shown application stays open for the user after every program has let
// go of it, until it is hidden again or quit.
void Application::SetVisible(bool visible) {
  core_->visible = visible;
  auto self = std::static_pointer_cast<Application>(shared_from_this());
  if (visible) automation::HoldRunning(self);
  // The lambda owns copies of the observer, the pointer and the flag: the application stays alive
  // until the observer has run, and a later change of visibility does not alter what this notice
  // says.
  if (observer_)
    automation::AfterCall([observer = observer_, self, visible] { observer(self, visible); });
  if (!visible) automation::ReleaseRunning(this);
}

// Closes every workbook, saved or not: the owner has asked the user first.
void Application::Quit() {
  while (!core_->books.empty()) core_->CloseBook(core_->books.back());
  // Goes through SetVisible so that the observer hears of the hiding; an application that is not
  // shown gives no notice.
  if (core_->visible) SetVisible(false);
  core_->quit = true;
  automation::ReleaseRunning(this);
}

namespace {
enum AppMember : automation::MemberId {
  kQuit,
  kWorkbooks,
  kWorksheets,
  kActiveWorkbook,
  kActiveSheet,
  kActiveWindow,
  kSheetsInNewWorkbook,
  kVisible,
  kName
};
// Worksheets and Sheets share one id, so both names end in the same branch of Dispatch.
const automation::Members kAppMembers{{kQuit, "Quit"},
                                      {kWorkbooks, "Workbooks"},
                                      {kWorksheets, "Worksheets"},
                                      {kWorksheets, "Sheets"},
                                      {kActiveWorkbook, "ActiveWorkbook"},
                                      {kActiveSheet, "ActiveSheet"},
                                      {kActiveWindow, "ActiveWindow"},
                                      {kSheetsInNewWorkbook, "SheetsInNewWorkbook"},
                                      {kVisible, "Visible"},
                                      {kName, "Name"}};
}  // namespace

const automation::Members& Application::GetMembers() const { return kAppMembers; }

bool Application::Dispatch(Kind kind, automation::Member member, automation::Args args,
                           const automation::Value* value, automation::Value& result) {
  using automation::Value;
  if (core_->quit) throw automation::Error("The application has quit");
  const std::string_view name = member.name;
  if (kind == Kind::Call && member.id == kQuit) {
    automation::RequireArgs(args, 0, 0, name);
    Quit();
    return true;
  }
  if (kind == Kind::Get) {
    if (member.id == kWorkbooks) {
      automation::RequireArgs(args, 0, 1, name);
      // Workbooks(x) is short for Workbooks.Item(x): the collection is made either way and, given
      // an argument, asked for the item.
      Value books(automation::ObjectPtr(std::make_shared<WorkbooksObject>(core_)));
      result = args.empty() ? books : books.AsObject()->Get("Item", args);
    } else if (member.id == kWorksheets) {
      result = SheetsOf(core_, core_->ActiveBook(), args, name);
    } else if (member.id == kActiveWorkbook) {
      automation::RequireArgs(args, 0, 0, name);
      // With no workbook open the result is left as it came and the call still succeeds, as for
      // ActiveSheet and ActiveWindow; Worksheets raises instead, through ActiveBook.
      if (const BookPtr book = core_->active)
        result = automation::ObjectPtr(std::make_shared<WorkbookObject>(core_, book));
    } else if (member.id == kActiveSheet) {
      automation::RequireArgs(args, 0, 0, name);
      if (const BookPtr book = core_->active)
        result = automation::ObjectPtr(std::make_shared<WorksheetObject>(core_, book, book->model.ActiveSheet()));
    } else if (member.id == kActiveWindow) {
      automation::RequireArgs(args, 0, 0, name);
      if (const BookPtr book = core_->active)
        result = automation::ObjectPtr(std::make_shared<WindowObject>(core_, book));
    } else if (member.id == kSheetsInNewWorkbook) {
      result = Value(static_cast<int32_t>(core_->sheetsInNewWorkbook));
    } else if (member.id == kVisible) {
      result = Value(core_->visible);
    } else if (member.id == kName) {
      result = Value("Microsoft Excel");
    } else {
      return false;
    }
    return true;
  }
  if (kind == Kind::Put) {
    automation::RequireArgs(args, 0, 0, name);
    if (member.id == kSheetsInNewWorkbook) {
      int32_t count = automation::IntArg(std::span(value, 1), 0, name);
      // Checked before it is stored, because AddBook later creates this many sheets without a
      // check of its own.
      if (count < 1 || count > 255) throw automation::Error("SheetsInNewWorkbook must be 1 to 255");
      core_->sheetsInNewWorkbook = count;
    } else if (member.id == kVisible) {
      SetVisible(automation::BoolArg(*value, name));
    } else {
      return false;
    }
    return true;
  }
  // Quit is the one member that can be called; a Call on another one ends here as not handled.
  return false;
}

}  // namespace spreadsheet
