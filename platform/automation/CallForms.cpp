/*
 * Turns a plain C++ call into a late-bound one on the object that a value holds. The arguments are
 * packed into a local array or vector of Values, the target is checked by TargetOf, and Get, Put
 * or CallMember gets the member's name with a view of those arguments. The array lives until the
 * call returns, which is as long as the view is used here.
 */
#include "platform/automation/CallForms.h"

#include <vector>

#include "platform/automation/Object.h"

namespace automation {

namespace {
// The reference borrows from the pointer inside `on`, so it is good only while `on` keeps its
// object; the forms here use it within one expression.
Object& TargetOf(const Value& on, std::string_view member) {
  if (!on.IsObject())
    throw Error("Object required for '" + std::string(member) + "': the value is " +
                Value::KindName(on.GetKind()));
  return *on.AsObject();
}
}  // namespace

Value Read(const Value& on, std::string_view member) { return TargetOf(on, member).Get(member, {}); }

Value ReadByInt(const Value& on, std::string_view member, int32_t index) {
  const Value args[] = {Value(index)};
  return TargetOf(on, member).Get(member, args);
}

Value ReadByInts(const Value& on, std::string_view member, int32_t row, int32_t column) {
  const Value args[] = {Value(row), Value(column)};
  return TargetOf(on, member).Get(member, args);
}

Value ReadByText(const Value& on, std::string_view member, const std::string& text) {
  const Value args[] = {Value(text)};
  return TargetOf(on, member).Get(member, args);
}

void Call(const Value& on, std::string_view member) { TargetOf(on, member).CallMember(member, {}); }

void CallWithText(const Value& on, std::string_view member, const std::string& text) {
  const Value args[] = {Value(text)};
  TargetOf(on, member).CallMember(member, args);
}

void AddTextProperty(const Value& on, const std::string& name, const std::string& value) {
  constexpr int32_t kTextProperty = 4;
  const Value args[] = {Value(name), Value(false), Value(kTextProperty), Value(value)};
  TargetOf(on, "Add").CallMember("Add", args);
}

Value CallWithInts(const Value& on, std::string_view member, std::initializer_list<int32_t> values) {
  // Each number becomes an integer Value in the order written, since arguments are matched by
  // place.
  std::vector<Value> args(values.begin(), values.end());
  return TargetOf(on, member).CallMember(member, args);
}

// The new value travels apart from the argument list, which is empty because the property takes no
// index.
void WriteInt(const Value& on, std::string_view member, int32_t value) {
  TargetOf(on, member).Put(member, {}, Value(value));
}

void WriteDouble(const Value& on, std::string_view member, double value) {
  TargetOf(on, member).Put(member, {}, Value(value));
}

void WriteBool(const Value& on, std::string_view member, bool value) {
  TargetOf(on, member).Put(member, {}, Value(value));
}

void WriteText(const Value& on, std::string_view member, const std::string& value) {
  TargetOf(on, member).Put(member, {}, Value(value));
}

}  // namespace automation
