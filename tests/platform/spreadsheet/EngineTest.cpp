// The embedded "Excel.Application" through the call forms, as the system's
// steps drive it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <thread>

#include "platform/automation/Apartment.h"
#include "platform/automation/CallForms.h"
#include "platform/automation/Error.h"
#include "platform/automation/Registry.h"
#include "platform/spreadsheet/Application.h"
#include "tests/support/Engine.h"
#include "tests/support/TempDir.h"

using namespace automation;

namespace {

// Checks workbooks, sheets, cells, formats, windows and saving by calling the application's
// members by name, as a script would. Each test starts with a new application and no workbooks,
// adds what it needs, and then reads results back through the same calls. Where those calls could
// hide a mistake, ReadModel or a cast to spreadsheet::Application looks at the C++ model instead.
// Indexes in calls start at 1, while the model's sheet list starts at 0. The last two tests call
// one application from several threads.
class Engine : public ::testing::Test {
 protected:
  // Declared before app, so it is entered before the object is created and left only after app has
  // been released.
  ApartmentScope apartment;
  Value app{CreateObject("Excel.Application")};

  Value Books() { return Read(app, "WorkBooks"); }
  // Add is invoked as a read, and the value it gives is the new workbook. Select is called in the
  // same way further down.
  Value Add() { return Read(Books(), "Add"); }
};

}  // namespace

TEST_F(Engine, NewWorkbooksTakeTheSheetCountOfTheMomentTheyAreAdded) {
  EXPECT_EQ(Read(app, "SheetsInNewWorkbook").AsInt(), 3);
  Value first = Add();
  // Written between the two adds: the first book must keep its three sheets, and only the second
  // is made with two.
  WriteInt(app, "SheetsInNewWorkbook", 2);
  Value second = Add();
  EXPECT_EQ(Read(first, "Name").AsText(), "Книга1");
  EXPECT_EQ(Read(second, "Name").AsText(), "Книга2");
  EXPECT_EQ(Read(Read(first, "WorkSheets"), "Count").AsInt(), 3);
  EXPECT_EQ(Read(Read(second, "WorkSheets"), "Count").AsInt(), 2);
  // The member is spelled both WorkSheets and Worksheets in this test, and both must resolve to
  // the same thing.
  EXPECT_EQ(Read(ReadByInt(first, "Worksheets", 3), "Name").AsText(), "Лист3");
  EXPECT_EQ(Read(Books(), "Count").AsInt(), 2);
}

TEST_F(Engine, WorksheetsAddPutsANewSheetAtTheEndUnderAFreeName) {
  WriteInt(app, "SheetsInNewWorkbook", 2);
  Value book = Add();
  // Taken once, before the add. The count of 3 and the lookup of item 3 below go through this same
  // value, so it has to follow the book and not be a snapshot.
  const Value sheets = Read(book, "WorkSheets");
  // With two sheets in the book, the third would be named Лист3. Giving that name to the second
  // sheet forces the collision.
  WriteText(ReadByInt(sheets, "Item", 2), "Name", "Лист3");
  const Value added = Read(sheets, "Add");
  EXPECT_EQ(Read(sheets, "Count").AsInt(), 3);
  // "Лист3" is taken: the next free name.
  EXPECT_EQ(Read(added, "Name").AsText(), "Лист4");
  EXPECT_EQ(Read(ReadByInt(sheets, "Item", 3), "Name").AsText(), "Лист4");
  EXPECT_FALSE(Read(book, "Saved").AsBool());
}

TEST_F(Engine, ACustomDocumentPropertyIsSavedAndReadBack) {
  TempDir dir;
  Value book = Add();
  WriteText(ReadByInts(ReadByInt(book, "WorkSheets", 1), "Cells", 1, 1), "Value", "x");
  AddTextProperty(Read(book, "CustomDocumentProperties"), "pcmac.kind", "comparison");
  const std::string path = dir.File("kind.xlsx");
  CallWithText(book, "SaveAs", path);
  // Closed before it is opened again, so the property can only come from the file.
  Call(book, "Close");
  Value opened = ReadByText(Books(), "Open", path);
  // The cast is unchecked. It holds because app was created as Excel.Application, whose object is
  // this class.
  const auto engine = std::static_pointer_cast<spreadsheet::Application>(app.AsObject());
  const auto handle = engine->BookOf(opened);
  ASSERT_NE(handle, nullptr);
  // Read passes back a pointer and not a copy of the text, so the book must stay open and
  // unchanged until the comparison below. Null means that there is no such property.
  const std::string* kind =
      engine->Read([&](const spreadsheet::AppView&) { return handle->model.CustomProperty("pcmac.kind"); });
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(*kind, "comparison");
  // A value of no workbook of this application has no book behind it.
  EXPECT_EQ(engine->BookOf(ReadByInt(opened, "WorkSheets", 1)), nullptr);
  // A plain number is not an object at all, and the answer is still null, not an exception.
  EXPECT_EQ(engine->BookOf(Value(1)), nullptr);
}

TEST_F(Engine, TheNewestWorkbookIsActiveAndACloseActivatesTheLastOneLeft) {
  Value a = Add(), b = Add(), c = Add();
  EXPECT_EQ(Read(Read(app, "ActiveWorkbook"), "Name").AsText(), "Книга3");
  Call(c, "Close");
  EXPECT_EQ(Read(Read(app, "ActiveWorkbook"), "Name").AsText(), "Книга2");
  // Makes the first book active, so that the next close removes the active book while a later one
  // is still open.
  Call(a, "Activate");
  Call(a, "Close");
  EXPECT_EQ(Read(Read(app, "ActiveWorkbook"), "Name").AsText(), "Книга2");
  // Positions close up after a removal but names stay: Книга2 was second and is now book 1.
  EXPECT_EQ(Read(ReadByInt(app, "WorkBooks", 1), "Name").AsText(), "Книга2");
  EXPECT_THROW(Read(a, "Name"), Error) << "a closed workbook answers no more calls";
  Call(b, "Close");
  // With no books left, asking for the active one gives an empty value, while WorkSheets on the
  // application needs an active book and raises.
  EXPECT_TRUE(Read(app, "ActiveWorkbook").IsEmpty());
  EXPECT_THROW(Read(app, "WorkSheets"), Error);
}

TEST_F(Engine, OutOfRangeReferencesRaise) {
  Value book = Add();
  Value sheet = ReadByInt(app, "WorkSheets", 1);
  // Kept as callables so that each runs inside its own EXPECT_THROW and one failure does not hide
  // the rest. Several miss a limit by one: book 2 of 1, sheet 4 of 3, row 1048577 of 1048576,
  // column 16385 of 16384. XFE is that same column 16385 in letters.
  const std::function<void()> calls[] = {
      [&] { ReadByInt(app, "WorkBooks", 2); },
      [&] { ReadByInt(app, "WorkBooks", 0); },
      [&] { ReadByText(app, "Sheets", "Лист9"); },
      [&] { ReadByInt(app, "WorkSheets", 4); },
      [&] { ReadByInts(sheet, "Cells", 0, 1); },
      [&] { ReadByInts(sheet, "Cells", 1048577, 1); },
      [&] { ReadByInts(sheet, "Cells", 1, 16385); },
      [&] { ReadByText(sheet, "Range", "1A"); },
      [&] { ReadByText(sheet, "Range", ""); },
      [&] { ReadByText(sheet, "Range", "XFE1"); },
      [&] { ReadByText(sheet, "Range", "A1:"); },
      [&] { CallWithText(Books(), "Open", "/nonexistent/журнал.xlsx"); },
  };
  for (const auto& call : calls) EXPECT_THROW(call(), Error);
  // The last cell of a sheet is still valid, so the limits are inclusive. The next line names the
  // same cell with dollar signs and small letters.
  EXPECT_NO_THROW(ReadByInts(sheet, "Cells", 1048576, 16384));
  EXPECT_NO_THROW(ReadByText(sheet, "Range", "$xfd$1048576"));
  // Sheet names match regardless of case, Cyrillic included, and the sheet answers with its own
  // spelling.
  EXPECT_EQ(Read(ReadByText(app, "Sheets", "лист2"), "Name").AsText(), "Лист2");
}

TEST_F(Engine, CellValuesReadBackAsTheStepsExpect) {
  Add();
  Value sheet = ReadByInt(app, "WorkSheets", 1);
  auto cell = [&](int r, int c) { return ReadByInts(sheet, "Cells", r, c); };
  WriteText(cell(3, 1), "Value", "12");
  // The format comes first: 007 is then written into a cell that is already text, which keeps its
  // leading zeros.
  WriteText(cell(3, 2), "NumberFormat", "@");
  WriteText(cell(3, 2), "Value", "007");
  WriteText(cell(3, 3), "Value", "Москва-Центр");
  WriteText(cell(3, 4), "Value", "7,5");
  EXPECT_EQ(Read(cell(3, 1), "Value").GetKind(), Value::Kind::Double) << "typed input becomes a number";
  EXPECT_EQ(Read(cell(3, 1), "Value").ToText(), "12");
  EXPECT_EQ(Read(cell(3, 2), "Value").ToText(), "007") << "text format keeps the text";
  EXPECT_EQ(Read(cell(3, 3), "Value").ToText(), "Москва-Центр");
  // Only the text is compared, so this does not settle whether 7,5 is held as a number.
  EXPECT_EQ(Read(cell(3, 4), "Value").ToText(), "7,5");
  // Nothing was written to row 4. Reading such a cell gives an empty value, whose text is an empty
  // string.
  EXPECT_TRUE(Read(cell(4, 1), "Value").IsEmpty());
  EXPECT_EQ(Read(cell(4, 1), "Value").ToText(), "");
  EXPECT_EQ(Read(ReadByText(sheet, "Range", "B3"), "Value").ToText(), "007");
}

TEST_F(Engine, FontsAndNumberFormatsReachTheModel) {
  Add();
  Value sheet = ReadByInt(app, "WorkSheets", 2);
  // AS is column 26 + 19 = 45, so the checks below reach the same cell as row 10, column 45.
  Value range = ReadByText(sheet, "Range", "AS10");
  WriteText(range, "NumberFormat", "@");
  // The font is read anew for each write, and both settings must land on the cell itself, not on a
  // detached copy.
  WriteInt(Read(range, "Font"), "ColorIndex", 3);
  WriteBool(Read(range, "Font"), "Bold", true);
  EXPECT_EQ(Read(Read(ReadByInts(sheet, "Cells", 10, 45), "Font"), "ColorIndex").AsInt(), 3);
  EXPECT_TRUE(Read(Read(ReadByInts(sheet, "Cells", 10, 45), "Font"), "Bold").AsBool());
  EXPECT_EQ(Read(ReadByInts(sheet, "Cells", 10, 45), "NumberFormat").AsText(), "@");
  ReadModel(app, [](const spreadsheet::AppView& view) {
    const spreadsheet::Workbook& model = *view.ActiveBook();
    // Sheet 2 of the calls is index 1 here. The cell has formatting but no value, and must be
    // stored all the same.
    const std::optional<spreadsheet::Cell> cell = model.Sheets()[1]->Find(10, 45);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->style.colorIndex, 3);
    EXPECT_TRUE(cell->style.bold);
    // The style holds an index into the workbook's table of formats, not the format text.
    EXPECT_EQ(model.NumberFormats()[cell->style.numberFormat], "@");
  });
}

TEST_F(Engine, SelectAndFreezePanes) {
  Add();
  Value first = ReadByInt(app, "WorkSheets", 1);
  // The selected cell decides where the panes freeze: C4 is row 4, column 3, which the model
  // reports below as {4, 3}.
  Read(ReadByText(first, "Range", "C4"), "Select");
  WriteBool(Read(app, "ActiveWindow"), "FreezePanes", true);
  Value second = ReadByText(app, "Sheets", "Лист2");
  Read(second, "Select");
  EXPECT_EQ(Read(Read(app, "ActiveSheet"), "Name").AsText(), "Лист2");
  // Freezing belongs to the sheet, not the window: once Лист2 is shown, the window answers for it,
  // and it is not frozen yet.
  EXPECT_FALSE(Read(Read(app, "ActiveWindow"), "FreezePanes").AsBool());
  Read(ReadByText(second, "Range", "B2"), "Select");
  WriteBool(Read(app, "ActiveWindow"), "FreezePanes", true);
  ReadModel(app, [](const spreadsheet::AppView& view) {
    const auto& sheets = view.ActiveBook()->Sheets();
    EXPECT_EQ(sheets[0]->FrozenAt(), (spreadsheet::CellRef{4, 3}));
    EXPECT_EQ(sheets[1]->FrozenAt(), (spreadsheet::CellRef{2, 2}));
    EXPECT_FALSE(sheets[2]->FrozenAt().has_value());
    EXPECT_EQ(view.ActiveBook()->ActiveSheet(), 1u);
  });
}

TEST_F(Engine, CallsFromSeveralThreadsAreSerialised) {
  Add();
  constexpr int kThreads = 4, kRows = 500;
  std::vector<std::thread> threads;
  for (int t = 1; t <= kThreads; ++t)
    threads.emplace_back([&, t] {
      Value sheet = ReadByInt(app, "WorkSheets", 1);
      // Each thread fills its own column, so no two write the same cell and every expected value
      // is row times column.
      for (int row = 1; row <= kRows; ++row)
        WriteText(ReadByInts(sheet, "Cells", row, t), "Value", std::to_string(row * t));
    });
  for (auto& thread : threads) thread.join();
  Value sheet = ReadByInt(app, "WorkSheets", 1);
  for (int t = 1; t <= kThreads; ++t)
    for (int row = 1; row <= kRows; row += 97)
      EXPECT_EQ(Read(ReadByInts(sheet, "Cells", row, t), "Value").ToText(), std::to_string(row * t));
  ReadModel(app, [](const spreadsheet::AppView& view) {
    EXPECT_EQ(view.ActiveBook()->Sheets()[0]->CellCount(), size_t(kThreads * kRows));
  });
}

TEST_F(Engine, OtherCallersGoOnWhileSaveAsWaitsOnItsOutput) {
  TempDir dir;
  Value book = Add();
  Value sheet = ReadByInt(book, "WorkSheets", 1);
  // Texts that deflate cannot shrink much, so that the file outgrows by far
  // the 64 KiB a pipe holds unread.
  uint64_t noise = 42;
  for (int row = 1; row <= 20000; ++row) {
    // A simple generator with a fixed start, so each run writes the same data. The unsigned
    // product wraps around, which is well defined.
    noise = noise * 6364136223846793005u + 1442695040888963407u;
    WriteText(ReadByInts(sheet, "Cells", row, 1), "Value", std::to_string(noise));
  }
  const std::string fifo = (dir.Path() / "out.xlsx").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opened before SaveAs starts. Without O_NONBLOCK this would wait for a writer, and no writer
  // exists yet.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::string failure;
  // The error is caught inside the thread, because one that escaped would end the program. The
  // main thread looks at failure only after the join.
  std::thread saving([&] {
    try {
      CallWithText(book, "SaveAs", fifo);
    } catch (const Error& e) {
      failure = e.what();
    }
  });
  // The pipe full: SaveAs is past its snapshot and blocked in the write.
  constexpr int kPipeFull = 60 * 1024;
  int unread = 0;
  // Polls for at most 1000 times 10 ms, about ten seconds. FIONREAD reports the waiting bytes
  // without taking them, so the pipe stays full.
  for (int i = 0; i < 1000 && unread < kPipeFull; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::ioctl(reader, FIONREAD, &unread);
  }
  // EXPECT and not ASSERT: returning here would destroy a thread that is still joinable, which
  // ends the program.
  EXPECT_GE(unread, kPipeFull);
  // Runs on its own thread so that the wait can be timed. If the call is blocked, the test goes on
  // to drain the pipe, which lets it finish.
  auto count = std::async(std::launch::async, [&] { return Read(Read(app, "WorkBooks"), "Count").AsInt(); });
  const bool answered = count.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  // Drained whatever happened above, so that a failure ends instead of hanging.
  std::string saved;
  char buffer[65536];
  for (;;) {
    // Zero means that no writer has the pipe open, so the file is complete. EAGAIN means that it
    // is empty for now but a writer remains, so the loop tries again.
    const ssize_t n = ::read(reader, buffer, sizeof buffer);
    if (n > 0) saved.append(buffer, size_t(n));
    else if (n == 0 || errno != EAGAIN) break;
    else std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Joined only after draining, since SaveAs cannot finish while its output is unread.
  saving.join();
  ::close(reader);
  EXPECT_EQ(failure, "");
  EXPECT_TRUE(answered) << "a call waited for SaveAs to finish writing";
  EXPECT_EQ(count.get(), 1);
  EXPECT_EQ(saved.substr(0, 2), "PK");
  // More than 120 KiB cannot have fitted into the pipe at once, which confirms that SaveAs really
  // was held up while the count was asked for.
  EXPECT_GT(saved.size(), size_t(2 * kPipeFull));
}
