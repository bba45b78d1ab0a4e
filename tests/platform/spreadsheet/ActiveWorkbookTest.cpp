// An application has one active workbook, whichever caller made it so, as a
// spreadsheet application has; another application's books never touch it.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "platform/automation/Apartment.h"
#include "platform/automation/CallForms.h"
#include "platform/automation/Registry.h"
#include "platform/spreadsheet/Application.h"

using namespace automation;

namespace {

class ActiveWorkbook : public ::testing::Test {
 protected:
  ApartmentScope apartment;
  Value app{CreateObject("Excel.Application")};

  static Value Add(const Value& application) { return Read(Read(application, "WorkBooks"), "Add"); }
  static std::string ActiveName(const Value& application) {
    return Read(Read(application, "ActiveWorkbook"), "Name").AsText();
  }
  // `work` on a thread of its own, in an apartment of its own.
  static void OnAnotherThread(const std::function<void()>& work) {
    std::thread([&] {
      ApartmentScope own;
      work();
    }).join();
  }
};

}  // namespace

TEST_F(ActiveWorkbook, IsTheLastOneAnyThreadMadeActive) {
  const Value first = Add(app);
  OnAnotherThread([&] { Add(app); });
  EXPECT_EQ(ActiveName(app), "Книга2");
  OnAnotherThread([&] { Call(first, "Activate"); });
  EXPECT_EQ(ActiveName(app), "Книга1");
  // Its window and its sheets are those of that book, for every caller.
  OnAnotherThread([&] { EXPECT_EQ(ActiveName(app), "Книга1"); });
  EXPECT_EQ(Read(Read(app, "ActiveSheet"), "Name").AsText(), "Лист1");
}

TEST_F(ActiveWorkbook, AnotherApplicationsBooksLeaveItAsItWas) {
  Add(app);
  const Value other{ObjectPtr(spreadsheet::Application::Create())};
  OnAnotherThread([&] {
    Add(other);
    Call(Add(other), "Activate");
  });
  EXPECT_EQ(ActiveName(app), "Книга1");
  EXPECT_EQ(Read(Read(app, "WorkBooks"), "Count").AsInt(), 1);
  EXPECT_EQ(ActiveName(other), "Книга2");
  // A new application is no running one: the one made through the identifier is found.
  EXPECT_EQ(GetActiveObject("Excel.Application"), app.AsObject());
}
