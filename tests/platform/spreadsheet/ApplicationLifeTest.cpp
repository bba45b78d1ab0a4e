// How long the embedded application lives, who is told when it is shown, and
// what a view can read of it without scanning.
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "platform/automation/Apartment.h"
#include "platform/automation/CallForms.h"
#include "platform/automation/Error.h"
#include "platform/automation/Registry.h"
#include "tests/support/Engine.h"
#include "tests/support/TempDir.h"

using namespace automation;

namespace {

const char* const kProgId = "Excel.Application";

// The apartment belongs to the fixture, so it exists before a test's body starts and ends only
// after the body's own values have released their objects.
class ApplicationLife : public ::testing::Test {
 protected:
  ApartmentScope apartment;
};

}  // namespace

TEST_F(ApplicationLife, AShownApplicationOutlivesEveryClientUntilHidden) {
  // Watches the application without keeping it alive, so expired() tells whether anyone else still
  // holds it.
  std::weak_ptr<Object> weak;
  {
    Value app{CreateObject(kProgId)};
    WriteText(ReadByInts(ReadByInt(Read(Read(app, "WorkBooks"), "Add"), "WorkSheets", 1), "Cells", 2, 3),
              "Value", "kept");
    WriteBool(app, "Visible", true);
    weak = app.AsObject();
  }
  // No client value is left after the block; being visible is what keeps the application, and the
  // cell C2 written above must still be there.
  Value found{GetActiveObject(kProgId)};
  EXPECT_EQ(found.AsObject(), weak.lock());
  EXPECT_EQ(Read(ReadByInts(ReadByInt(found, "WorkSheets", 1), "Cells", 2, 3), "Value").ToText(), "kept");
  WriteBool(found, "Visible", false);
  // Hiding alone does not end it here, since found is still a client; clearing that last value
  // does.
  found.clear();
  EXPECT_TRUE(weak.expired()) << "a hidden application with no client is gone";
  EXPECT_THROW(GetActiveObject(kProgId), Error);
}

TEST_F(ApplicationLife, QuitClosesTheWorkbooksAndLetsGo) {
  std::weak_ptr<Object> weak;
  // Held outside the block to show that a client's workbook neither keeps the application alive
  // after Quit nor stays usable itself.
  Value book;
  {
    Value app{CreateObject(kProgId)};
    book = Read(Read(app, "WorkBooks"), "Add");
    WriteBool(app, "Visible", true);
    weak = app.AsObject();
    // The application is still visible at this point, so Quit must also end the hold that
    // visibility gives.
    Call(app, "Quit");
    EXPECT_THROW(Read(app, "WorkBooks"), Error);
  }
  EXPECT_TRUE(weak.expired());
  EXPECT_THROW(Read(book, "Name"), Error) << "its workbooks are closed";
}

TEST_F(ApplicationLife, EachApplicationTellsItsOwnObserverAfterTheCall) {
  std::vector<std::pair<Object*, bool>> seen;
  // Starts as a value other than ready, so the check below fails if the observer is never called.
  std::future_status otherThread = std::future_status::deferred;
  Value app;
  // Declared after the variables it captures and after app, so the guard is destroyed first and no
  // notice can reach a variable that is gone.
  ObserverGuard guard([&](const std::shared_ptr<spreadsheet::Application>& shown, bool visible) {
    seen.emplace_back(shown.get(), visible);
    // Another thread can call the application now: the lock is released.
    auto read = std::async(std::launch::async, [shown] { return Read(Value(ObjectPtr(shown)), "Visible"); });
    // Becomes ready only if the other thread's read got through within ten seconds. The future
    // from std::async then waits for its thread when it is destroyed, whatever the status.
    otherThread = read.wait_for(std::chrono::seconds(10));
  });
  app = CreateObject(kProgId);
  WriteBool(app, "Visible", true);
  EXPECT_EQ(otherThread, std::future_status::ready);
  WriteBool(app, "Visible", false);
  // One notice for each change, in order, both delivered before WriteBool returns; app still holds
  // the object, so comparing addresses is sound.
  const std::vector<std::pair<Object*, bool>> expected = {{app.AsObject().get(), true},
                                                          {app.AsObject().get(), false}};
  EXPECT_EQ(seen, expected);
}

TEST_F(ApplicationLife, AnObserverGuardRemovesItsObserver) {
  int notices = 0;
  {
    ObserverGuard guard([&](const auto&, bool) { ++notices; });
  }
  // The guard's block has ended, so showing this application must leave the count at 0.
  Value app{CreateObject(kProgId)};
  WriteBool(app, "Visible", true);
  EXPECT_EQ(notices, 0);
}

TEST_F(ApplicationLife, AViewSeesTheUsedRangeAndWhetherTheBookIsSaved) {
  TempDir dir;
  Value app{CreateObject(kProgId)};
  Value book = Read(Read(app, "WorkBooks"), "Add");
  Value sheet = ReadByInt(book, "WorkSheets", 1);
  auto state = [&] {
    // The lambda returns plain numbers and flags, so nothing that refers into the model is kept
    // after the view ends.
    return ReadModel(app, [](const spreadsheet::AppView& view) {
      const spreadsheet::Workbook& model = view.GetBook(0);
      const spreadsheet::Sheet& first = *model.Sheets()[0];
      return std::tuple(first.LastRow(), first.LastColumn(), model.Saved(), model.ChangeCount());
    });
  };
  EXPECT_EQ(state(), std::tuple(0, 0, true, uint64_t{0}));
  WriteText(ReadByInts(sheet, "Cells", 7, 2), "Value", "a");
  WriteText(ReadByText(sheet, "Range", "E3"), "NumberFormat", "@");
  WriteText(ReadByInts(sheet, "Cells", 5, 1), "Value", "b");
  // Row 7 comes from B7 and column 5 from E3, which has only a number format: formatted cells
  // count as used. A5 lies inside that area, and the three writes make three changes.
  EXPECT_EQ(state(), std::tuple(7, 5, false, uint64_t{3}));
  EXPECT_FALSE(Read(book, "Saved").AsBool());
  CallWithText(book, "SaveAs", dir.File("saved.xlsx"));
  // Saving sets the saved flag but is not counted as a change, so the count stays at 3.
  EXPECT_EQ(state(), std::tuple(7, 5, true, uint64_t{3}));
  // Formatting alone, with no value written, makes the book unsaved again.
  WriteBool(Read(ReadByText(sheet, "Range", "A1"), "Font"), "Bold", true);
  EXPECT_FALSE(Read(book, "Saved").AsBool());
}

TEST_F(ApplicationLife, FileFailuresBehindAMemberArriveAsAutomationErrors) {
  TempDir dir;
  Value app{CreateObject(kProgId)};
  Value books = Read(app, "WorkBooks");
  // FAIL returns from the test, so the catch sees only what Open throws, and an exception of a
  // type other than Error would fail the test.
  try {
    CallWithText(books, "Open", dir.File("missing.xlsx"));
    FAIL() << "a missing workbook opened";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("Cannot open workbook"), std::string::npos) << e.what();
  }
  Value book = Read(books, "Add");
  try {
    CallWithText(book, "SaveAs", dir.File("no-such-folder/out.xlsx"));
    FAIL() << "saved into a missing folder";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("Cannot save workbook"), std::string::npos) << e.what();
  }
}
