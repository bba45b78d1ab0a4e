#pragma once
// An automation value: empty, 32-bit integer, boolean, double, text or an
// object reference, as a COM variant holds them.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace automation {

class Object;
using ObjectPtr = std::shared_ptr<Object>;

class Value {
 public:
  enum class Kind { Empty, Int, Bool, Double, Text, Object };

  Value() = default;
  Value(int32_t v) : data_(v) {}
  Value(bool v) : data_(v) {}
  Value(double v) : data_(v) {}
  Value(std::string v) : data_(std::move(v)) {}
  Value(const char* v) : data_(std::string(v)) {}
  Value(ObjectPtr v) : data_(std::move(v)) {
    if (!std::get<ObjectPtr>(data_)) data_ = std::monostate{};
  }

  Kind GetKind() const { return static_cast<Kind>(data_.index()); }
  bool IsEmpty() const { return GetKind() == Kind::Empty; }
  bool IsObject() const { return GetKind() == Kind::Object; }

  // Each accessor raises an automation error when the value is of another kind.
  int32_t AsInt() const;
  bool AsBool() const;
  double AsDouble() const;
  const std::string& AsText() const;
  const ObjectPtr& AsObject() const;

  // What a cell value reads as: empty text for empty, whole numbers without
  // ".0", booleans as TRUE/FALSE (as the spreadsheet shows them).
  std::string ToText() const;

  // Drops the held object reference (clears the value).
  void clear() { data_ = std::monostate{}; }

  static const char* KindName(Kind kind);

 private:
  std::variant<std::monostate, int32_t, bool, double, std::string, ObjectPtr> data_;
};

}  // namespace automation
