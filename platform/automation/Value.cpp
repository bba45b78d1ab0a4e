/*
 * Reads a stored value as a requested kind, allowing a few numeric conversions and raising an
 * automation error for the rest. The accessors test the kind before they touch the variant, so a
 * mismatch is reported as an Error that names both kinds or says an object is required. ToText
 * accepts every kind but an object.
 */
#include "platform/automation/Value.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/automation/Error.h"

namespace automation {

namespace {
[[noreturn]] void WrongKind(Value::Kind want, Value::Kind have) {
  throw Error(std::string("Type mismatch: expected ") + Value::KindName(want) + ", got " +
              Value::KindName(have));
}
}  // namespace

const char* Value::KindName(Kind kind) {
  switch (kind) {
    case Kind::Empty: return "empty";
    case Kind::Int: return "integer";
    case Kind::Bool: return "boolean";
    case Kind::Double: return "double";
    case Kind::Text: return "text";
    case Kind::Object: return "object";
  }
  return "?";
}

int32_t Value::AsInt() const {
  if (GetKind() == Kind::Int) return std::get<int32_t>(data_);
  if (GetKind() == Kind::Double) {
    double d = std::get<double>(data_);
    // A double passes only if whole and within int32: 3.0 gives 3, while 3.5, 2147483648.0 and NaN
    // raise.
    if (d == std::floor(d) && d >= INT32_MIN && d <= INT32_MAX) return static_cast<int32_t>(d);
  }
  WrongKind(Kind::Int, GetKind());
}

bool Value::AsBool() const {
  if (GetKind() == Kind::Bool) return std::get<bool>(data_);
  // Any nonzero integer is true, so -1 counts as true.
  if (GetKind() == Kind::Int) return std::get<int32_t>(data_) != 0;
  WrongKind(Kind::Bool, GetKind());
}

double Value::AsDouble() const {
  if (GetKind() == Kind::Double) return std::get<double>(data_);
  if (GetKind() == Kind::Int) return std::get<int32_t>(data_);
  WrongKind(Kind::Double, GetKind());
}

const std::string& Value::AsText() const {
  if (GetKind() != Kind::Text) WrongKind(Kind::Text, GetKind());
  return std::get<std::string>(data_);
}

const ObjectPtr& Value::AsObject() const {
  if (GetKind() != Kind::Object) throw Error("Object required: the value holds no object");
  return std::get<ObjectPtr>(data_);
}

std::string Value::ToText() const {
  switch (GetKind()) {
    case Kind::Empty: return {};
    case Kind::Int: return std::to_string(std::get<int32_t>(data_));
    case Kind::Bool: return std::get<bool>(data_) ? "TRUE" : "FALSE";
    case Kind::Text: return std::get<std::string>(data_);
    case Kind::Object: throw Error("Type mismatch: an object has no text");
    case Kind::Double: break;
  }
  double d = std::get<double>(data_);
  // Below 1e15 a whole double fits int64_t exactly, so the cast is well defined and at most 15
  // digits and a sign go into the buffer; 1234567.0 gives "1234567".
  if (d == std::floor(d) && std::fabs(d) < 1e15) {
    char buf[24];
    // Whole numbers are the common case (journal cells): no printf for them.
    auto end = std::to_chars(buf, buf + sizeof buf, static_cast<int64_t>(d)).ptr;
    return std::string(buf, end);
  }
  char buf[32];
  // Fifteen significant digits hide binary rounding: 0.1 + 0.2 reads "0.3". Whole numbers from
  // 1e15 up also come here, and 1e15 reads "1e+15".
  std::snprintf(buf, sizeof buf, "%.15g", d);
  return buf;
}

}  // namespace automation
