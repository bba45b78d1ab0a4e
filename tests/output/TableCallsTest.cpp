// The automation calls WriteTable makes, written down in their order by a
// recorder that stands in front of every object of the embedded application.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "tests/support/TableFixture.h"

using namespace table_test;
using namespace automation;

namespace {

using Log = std::vector<std::string>;

std::string Shown(const Value& v) { return v.IsObject() ? "<object>" : v.ToText(); }

// Passes every call on to the object behind it after writing it down, and
// stands a recorder of its own in front of each object the call hands back.
// It publishes no members, so each call reaches it under its lower-case name.
class Recorder : public Object {
 public:
  Recorder(std::shared_ptr<Log> log, ObjectPtr target)
      : Object(std::make_shared<ServerLock>()), log_(std::move(log)), target_(std::move(target)) {}
  const char* TypeName() const override { return "Recorder"; }
  const Members& GetMembers() const override {
    static const Members none{};
    return none;
  }

 protected:
  bool Dispatch(Kind kind, Member member, Args args, const Value* value, Value& result) override {
    static const char* const kWords[] = {"get", "put", "call"};
    std::string line = std::string(kWords[static_cast<int>(kind)]) + " " + std::string(member.name);
    for (size_t i = 0; i < args.size(); ++i) line += (i == 0 ? "(" : ", ") + Shown(args[i]);
    if (!args.empty()) line += ")";
    if (value) line += " = " + Shown(*value);
    log_->push_back(line);
    if (kind == Kind::Get) result = target_->Get(member.name, args);
    else if (kind == Kind::Put) target_->Put(member.name, args, *value);
    else result = target_->CallMember(member.name, args);
    if (result.IsObject()) result = ObjectPtr(std::make_shared<Recorder>(log_, result.AsObject()));
    return true;
  }

 private:
  std::shared_ptr<Log> log_;
  ObjectPtr target_;
};

// The calls of one WriteCell.
void Cell(Log& log, int sheet, int row, int column, const std::string& address, const std::string& text,
          bool highlight) {
  const std::string at = std::to_string(row) + ", " + std::to_string(column);
  for (const std::string& line : {std::string("get worksheets"), "get item(" + std::to_string(sheet) + ")",
                                  "get cells(" + at + ")", std::string("put numberformat = @"),
                                  "put value = " + text, "get range(" + address + ")"})
    log.push_back(line);
  if (highlight)
    for (const char* line : {"get font", "put colorindex = 3", "get font", "put bold = TRUE"}) log.push_back(line);
}

}  // namespace

TEST(TableCalls, EachCellIsWrittenByTheSameCallsInTheSameOrder) {
  ApartmentScope apartment;
  auto log = std::make_shared<Log>();
  Factory real = RegisterProgId("Excel.Application", nullptr);
  RegisterProgId("Excel.Application", [&] { return ObjectPtr(std::make_shared<Recorder>(log, real())); });
  Log written;
  {
    TableRun run;
    run.port.columns = Boxes({2});
    run.excel.StartExcel();
    run.excel.Points->Push(Record(1, 0, "Клин"));
    log->clear();
    run.excel.WriteTable();
    written = *log;
    run.excel.CloseOwnWorkbooks();
    // The table shows the application; quit it, as the program does at its end.
    Call(run.excel.App, "Quit");
  }
  RegisterProgId("Excel.Application", real);

  // Both headers cell by cell, then the record's row, each cell as WriteCell
  // writes it: the sheet found anew through the added workbook, the cell's
  // format, its value, the cell as a Range, and a highlight read and set
  // through the Font twice.
  Log expected;
  for (const auto& [row, column, address, text] : {std::tuple{3, 1, "A3", "Направление"}, {3, 2, "B3", "LTG"},
                                                   {2, 3, "C2", "AIN"}, {3, 3, "C3", "12-50MS"}})
    for (int sheet = 1; sheet <= 2; ++sheet) Cell(expected, sheet, row, column, address, text, false);
  Cell(expected, 1, 4, 1, "A4", "Клин", false);
  Cell(expected, 1, 4, 2, "B4", "11-1-3", false);
  Cell(expected, 1, 4, 3, "C4", "2", true);
  expected.push_back("put visible = TRUE");
  EXPECT_EQ(written, expected);
}
