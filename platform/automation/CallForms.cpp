#include "platform/automation/CallForms.h"

#include <vector>

#include "platform/automation/Object.h"

namespace automation {

namespace {
Object& target(const Value& on, std::string_view member) {
  if (!on.isObject())
    throw Error("Object required for '" + std::string(member) + "': the value is " +
                Value::kindName(on.kind()));
  return *on.asObject();
}
}  // namespace

Value Read(const Value& on, std::string_view member) { return target(on, member).get(member, {}); }

Value ReadByInt(const Value& on, std::string_view member, int32_t index) {
  const Value args[] = {Value(index)};
  return target(on, member).get(member, args);
}

Value ReadByInts(const Value& on, std::string_view member, int32_t row, int32_t column) {
  const Value args[] = {Value(row), Value(column)};
  return target(on, member).get(member, args);
}

Value ReadByText(const Value& on, std::string_view member, const std::string& text) {
  const Value args[] = {Value(text)};
  return target(on, member).get(member, args);
}

void Call(const Value& on, std::string_view member) { target(on, member).call(member, {}); }

void CallWithText(const Value& on, std::string_view member, const std::string& text) {
  const Value args[] = {Value(text)};
  target(on, member).call(member, args);
}

void AddTextProperty(const Value& on, const std::string& name, const std::string& value) {
  constexpr int32_t kTextProperty = 4;
  const Value args[] = {Value(name), Value(false), Value(kTextProperty), Value(value)};
  target(on, "Add").call("Add", args);
}

Value CallWithInts(const Value& on, std::string_view member, std::initializer_list<int32_t> values) {
  std::vector<Value> args(values.begin(), values.end());
  return target(on, member).call(member, args);
}

void WriteInt(const Value& on, std::string_view member, int32_t value) {
  target(on, member).put(member, {}, Value(value));
}

void WriteDouble(const Value& on, std::string_view member, double value) {
  target(on, member).put(member, {}, Value(value));
}

void WriteBool(const Value& on, std::string_view member, bool value) {
  target(on, member).put(member, {}, Value(value));
}

void WriteText(const Value& on, std::string_view member, const std::string& value) {
  target(on, member).put(member, {}, Value(value));
}

}  // namespace automation
