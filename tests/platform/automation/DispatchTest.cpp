// Late-bound calls: member lookup, argument checks and the call forms.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "platform/automation/CallForms.h"
#include "platform/automation/Object.h"

using namespace automation;

namespace {

// A counter with two properties and two methods, to exercise dispatch alone.
class Counter : public Object {
 public:
  Counter() : Object(std::make_shared<automation::ServerLock>()) {}
  const char* TypeName() const override { return "Counter"; }
  const Members& GetMembers() const override { return kMembers; }
  int32_t count = 0;
  std::string label;

 protected:
  enum Id : MemberId { kCount, kLabel, kBump, kBumpThroughSelf };
  static const Members kMembers;

  bool Dispatch(Kind kind, Member member, Args args, const Value* value, Value& result) override {
    const std::string_view name = member.name;
    if (member.id == kCount && kind == Kind::Get) {
      RequireArgs(args, 0, 1, name);
      result = Value(count + (args.empty() ? 0 : IntArg(args, 0, name)));
    } else if (member.id == kCount && kind == Kind::Put) {
      count = IntArg(std::span(value, 1), 0, name);
    } else if (member.id == kLabel && kind == Kind::Put) {
      label = TextArg(*value, name);
    } else if (member.id == kBump && kind == Kind::Call) {
      RequireArgs(args, 0, 1, name);
      label = args.empty() ? label : TextArg(args[0], name);
      ++count;
    } else if (member.id == kBumpThroughSelf && kind == Kind::Call) {
      // A member calling back into its own server, under the lock it holds.
      const Value self{shared_from_this()};
      WriteInt(self, "Count", Read(self, "Count").AsInt() + 1);
    } else {
      return false;
    }
    return true;
  }
};

// Names of one letter, of many and with a digit.
const Members Counter::kMembers{{kCount, "Count"},
                                {kCount, "N"},
                                {kLabel, "Label"},
                                {kLabel, "Label2"},
                                {kLabel, "TheLabelOfThisCounter"},
                                {kBump, "Bump"},
                                {kBumpThroughSelf, "BumpThroughSelf"}};

std::string ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const Error& e) {
    return e.what();
  }
  return "no error";
}

}  // namespace

TEST(Dispatch, MembersAreFoundWithoutRegardToCase) {
  auto counter = std::make_shared<Counter>();
  Value v{ObjectPtr(counter)};
  WriteInt(v, "COUNT", 4);
  Call(v, "bUmP");
  EXPECT_EQ(Read(v, "Count").AsInt(), 5);
  EXPECT_EQ(ReadByInt(v, "count", 10).AsInt(), 15);
  CallWithText(v, "Bump", "новый");
  EXPECT_EQ(counter->label, "новый");
  WriteText(v, "Label", "x");
  EXPECT_EQ(counter->label, "x");
}

TEST(Dispatch, ANameIsKnownByWhatItSaysWhereverItsTextLies) {
  auto counter = std::make_shared<Counter>();
  const Value v{ObjectPtr(counter)};
  // One buffer for every name: each call finds the text of the call before
  // it at the same place.
  std::string name;
  name.reserve(32);
  const struct {
    const char* name;
    bool isCount;
  } cases[] = {{"Count", true},  {"Label", false}, {"COUNT", true},  {"LaBeL", false},
               {"N", true},      {"n", true},      {"Label2", false}, {"LABEL2", false},
               {"TheLabelOfThisCounter", false},   {"THELABELOFTHISCOUNTER", false}, {"Count", true}};
  int written = 0;
  for (const auto& c : cases) {
    name = c.name;
    if (c.isCount) {
      WriteInt(v, name, ++written);
      EXPECT_EQ(counter->count, written) << c.name;
    } else {
      WriteText(v, name, c.name);
      EXPECT_EQ(counter->label, c.name) << c.name;
    }
  }
  // Texts one character away from a name, among them characters that turn
  // into a letter or a digit when their 0x20 bit is set.
  for (const char* unknown : {"Counts", "Cound", "Co\x15nt", "Label\x12", "The@abelOfThisCounter", "M"}) {
    name = unknown;
    EXPECT_EQ(ErrorOf([&] { Read(v, name); }), std::string("Counter has no property read '") + unknown + "'");
  }
}

// Names differ by more than their letter case, or one of them could never be reached.
TEST(Dispatch, ATypeThatPublishesANameTwiceIsRefused) {
  for (const char* again : {"Count", "COUNT", "count"})
    EXPECT_THROW((Members{{0, "Count"}, {1, again}}), std::logic_error) << again;
  EXPECT_NO_THROW((Members{{0, "Count"}, {0, "Counts"}, {1, "Coun"}}));
}

TEST(Dispatch, CallsAreSerialisedAndMayCallBack) {
  auto counter = std::make_shared<Counter>();
  const Value v{ObjectPtr(counter)};
  constexpr int kCalls = 20000;
  auto work = [&] {
    for (int i = 0; i < kCalls; ++i) Call(v, "BumpThroughSelf");
  };
  std::thread other(work);
  work();
  other.join();
  // A read and a write apart: any call let in between would lose a bump.
  EXPECT_EQ(counter->count, 2 * kCalls);
}

TEST(Dispatch, FailuresRaiseErrorsThatSayWhat) {
  Value v(ObjectPtr(std::make_shared<Counter>()));
  struct Case {
    std::function<void()> call;
    const char* expected;
  } cases[] = {
      {[&] { Read(v, "Missing"); }, "Counter has no property read 'Missing'"},
      {[&] { Call(v, "Count"); }, "Counter has no method call 'Count'"},
      {[&] { ReadByInts(v, "Count", 1, 2); }, "Wrong number of arguments for 'count': 2 given"},
      {[&] { ReadByText(v, "Count", "1"); }, "Type mismatch in argument 1 of 'count': a number is required, got "},
      {[&] { WriteText(v, "Count", "1"); }, "Type mismatch in argument 1 of 'count': a number is required, got "},
      {[&] { WriteInt(v, "Label", 1); }, "Type mismatch for 'label': a text is required, got "},
      {[&] { Read(Value(), "Count"); }, "Object required for 'Count'"},
      {[&] { WriteBool(Value("text"), "Visible", true); }, "Object required"},
  };
  for (const Case& c : cases) EXPECT_NE(ErrorOf(c.call).find(c.expected), std::string::npos) << ErrorOf(c.call);
}
