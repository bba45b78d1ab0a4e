/*
 * Holds the automation connection: it finds or starts the application, adds the workbook to fill,
 * opens the journal beside it and closes both. StartExcel has to come first, since the other
 * methods work through the App and Book it sets. Failures to start or to open are told through the
 * port, not thrown.
 */
#include "excel/Excel_Class.h"

#include "platform/automation/CallForms.h"
#include "platform/automation/Error.h"
#include "platform/automation/Registry.h"
#include "platform/text/A1.h"

using namespace automation;

namespace {
const char* const kProgId = "Excel.Application";
const char* const kTitleError = "Ошибка";

// What the failure being handled says, for the detail under a box.
std::string CurrentErrorText() {
  // Rethrows the exception in flight to reach its text, so it may be called only from inside a
  // catch block; elsewhere the bare throw would end the program.
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}
}  // namespace

Excel_Class::Excel_Class(UserPort& port)
    : Points(new sTeck<tApoint>), Links(new sTeck<Small_tApoint>), port_(port) {}

Excel_Class::~Excel_Class() {
  delete Points;
  delete Links;
  Sheets.clear();
  Journal.clear();
  Book.clear();
  App.clear();
}

void Excel_Class::StartExcel() {
  // Our own tools hand over an application of their own first.
  if (App.IsEmpty()) try {
    // A running application is preferred; a new one is created only when this throws.
    App = GetActiveObject(kProgId);
  } catch (...) {
    try {
      App = CreateObject(kProgId);
    } catch (...) {
      const std::string detail = CurrentErrorText();
      port_.ShowMessage("Невозможно открыть Microsoft Excel! Возможно этого приложения на компьютере не установлено.",
                        kTitleError, BoxIcon::Error);
      port_.Note(detail);
    }
  }
  try {
    Book = Read(Read(App, "WorkBooks"), "add");
    WriteInt(App, "SheetsInNewWorkbook", 2);
    Sheets = Read(Book, "WorkSheets");
  } catch (...) {
    const std::string detail = CurrentErrorText();
    port_.ShowMessage("Ошибка открытия книги Microsoft Excel!", kTitleError, BoxIcon::Error);
    port_.Note(detail);
  }
}

bool Excel_Class::OpenWorkbook(const std::string& fileName) {
  try {
    Journal = ReadByText(Read(App, "WorkBooks"), "Open", fileName);
    return true;
  } catch (...) {
    port_.WorkbookNotOpened(fileName, CurrentErrorText());
    return false;
  }
}

void Excel_Class::CloseWorkbooks() {
  // Call only after OpenWorkbook has returned true, and once per opened journal, as the value is
  // cleared below.
  if (!Journal.IsObject()) throw Error("No journal workbook is open to close");
  Call(Journal, "Close");
  Journal.clear();
}

int Excel_Class::UsedRowCount() {
  const Value sheet = ReadByInt(Journal, "WorkSheets", 1);
  // The result is the first row from 3 on whose column A is empty, not a count: rows 3 to 5 filled
  // give 6, and no data gives 3.
  int row = 3;
  // Past the sheet's last row there is no cell to ask for.
  while (row <= text::kSheetRows && !Read(ReadByInts(sheet, "Cells", row, 1), "Value").ToText().empty()) ++row;
  return row;
}

void Excel_Class::FreezeHeader(const std::string& cell) {
  try {
    Call(Book, "Activate");
    Sheets = ReadByInt(Book, "WorkSheets", 1);
    Read(Sheets, "Select");
    Read(ReadByText(Sheets, "Range", cell), "Select");
    // Freezing acts on the active window at its selected cell, so the sheet and then the cell must
    // be selected first.
    WriteBool(Read(App, "ActiveWindow"), "FreezePanes", true);
    Sheets = ReadByText(Book, "Sheets", "Лист2");
    Read(Sheets, "Select");
    Read(ReadByText(Sheets, "Range", cell), "Select");
    WriteBool(Read(App, "ActiveWindow"), "FreezePanes", true);
  } catch (...) {
  }
}

void Excel_Class::CloseOwnWorkbooks() {
  // Each workbook has its own try, so a journal that fails to close does not keep Book from being
  // closed.
  for (automation::Value* book : {&Journal, &Book}) {
    try {
      if (book->IsObject()) Call(*book, "Close");
    } catch (...) {
    }
    // Cleared even when closing failed, so a second call finds nothing to close.
    book->clear();
  }
  Sheets.clear();
}
