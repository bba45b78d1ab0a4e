#pragma once
// The forms in which the system's steps call an automation object. The
// value called on must hold an object; otherwise an automation error is raised.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/automation/Value.h"

namespace automation {

Value Read(const Value& on, std::string_view member);
Value ReadByInt(const Value& on, std::string_view member, int32_t index);
Value ReadByInts(const Value& on, std::string_view member, int32_t row, int32_t column);
Value ReadByText(const Value& on, std::string_view member, const std::string& text);
void Call(const Value& on, std::string_view member);
void CallWithText(const Value& on, std::string_view member, const std::string& text);
// on.member(name, False, 4, value): a text document property added, as
// CustomDocumentProperties.Add takes it.
void AddTextProperty(const Value& on, const std::string& name, const std::string& value);
// on.member(a, b, ...) with whole numbers, as ChartObjects.Add(Left, Top,
// Width, Height) takes them.
Value CallWithInts(const Value& on, std::string_view member, std::initializer_list<int32_t> values);
void WriteInt(const Value& on, std::string_view member, int32_t value);
// A number beyond int32 (a sum of counters) written whole.
void WriteDouble(const Value& on, std::string_view member, double value);
void WriteBool(const Value& on, std::string_view member, bool value);
void WriteText(const Value& on, std::string_view member, const std::string& value);

}  // namespace automation
