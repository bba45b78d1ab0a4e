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

  Kind kind() const { return static_cast<Kind>(data_.index()); }
  bool isEmpty() const { return kind() == Kind::Empty; }
  bool isObject() const { return kind() == Kind::Object; }

  // Each accessor raises an automation error when the value is of another kind.
  int32_t asInt() const;
  bool asBool() const;
  double asDouble() const;
  const std::string& asText() const;
  const ObjectPtr& asObject() const;

  // What a cell value reads as: empty text for empty, whole numbers without
  // ".0", booleans as TRUE/FALSE (as the spreadsheet shows them).
  std::string toText() const;

  // Drops the held object reference (clears the value).
  void clear() { data_ = std::monostate{}; }

  static const char* kindName(Kind kind);

 private:
  std::variant<std::monostate, int32_t, bool, double, std::string, ObjectPtr> data_;
};

}  // namespace automation
