#pragma once
// An automation object: answers property reads, property writes and method
// calls by member name, without regard to letter case. Its type publishes
// its members once; a call finds its member by the id resolved for its name.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/automation/Error.h"
#include "platform/automation/Members.h"
#include "platform/automation/ServerLock.h"
#include "platform/automation/Value.h"

namespace automation {

using Args = std::span<const Value>;

class Object : public std::enable_shared_from_this<Object> {
 public:
  // Objects of one server share its lock, so calls from several threads are
  // serialised as an out-of-process server would serialise them.
  explicit Object(std::shared_ptr<ServerLock> lock) : lock_(std::move(lock)) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // A failure behind a member reaches the caller as an automation Error,
  // whatever the member threw, as a server answers with an error code.
  Value Get(std::string_view member, Args args);
  void Put(std::string_view member, Args args, const Value& value);
  Value CallMember(std::string_view member, Args args);

  // Shown in error messages ("Range", "Workbook", ...).
  virtual const char* TypeName() const = 0;
  // The members of the object's type, one table per type.
  virtual const Members& GetMembers() const = 0;

 protected:
  enum class Kind { Get, Put, Call };
  // Runs the member; false when the type has none of that kind (its id is
  // kUnknownMember when the type has none of that name). `value` is the new
  // value of a Put.
  virtual bool Dispatch(Kind kind, Member member, Args args, const Value* value, Value& result) = 0;
  // Asked first, without the lock, for the members published as unlocked: a
  // member that reads or writes a file runs here and takes the lock only
  // around what it reads or changes of the shared state, so that the
  // server's other callers do not wait on the disk. False when the member
  // is not one of those.
  virtual bool DispatchUnlocked(Kind kind, Member member, Args args, const Value* value, Value& result) {
    (void)kind, (void)member, (void)args, (void)value, (void)result;
    return false;
  }

  ServerLock& GetLock() { return *lock_; }
  const std::shared_ptr<ServerLock>& SharedLock() const { return lock_; }

 private:
  Value Invoke(Kind kind, std::string_view member, Args args, const Value* value);
  // Runs a dispatch, turning whatever it throws into an automation Error.
  template <class Fn>
  bool Guarded(std::string_view member, Fn&& dispatchFn);

  std::shared_ptr<ServerLock> lock_;
};

// Runs `notice` on the calling thread once the outermost automation call in
// progress there has returned and released its server's lock, so that whoever
// is told may call back, or wait for a thread that does. Outside a call it
// runs at once.
void AfterCall(std::function<void()> notice);

// Argument checks for member implementations; they raise automation errors
// that name the member. Inline, as every call makes them; what a failure
// says is built out of line.
[[noreturn]] void FailArgCount(Args args, std::string_view member);
// argument is the 1-based place of an argument, 0 for a property's new value.
[[noreturn]] void FailArgKind(const Value& value, const char* wanted, std::string_view member, size_t argument);

inline void RequireArgs(Args args, size_t min, size_t max, std::string_view member) {
  if (args.size() < min || args.size() > max) FailArgCount(args, member);
}

inline int32_t IntArg(Args args, size_t index, std::string_view member) {
  const Value& v = args[index];
  if (v.GetKind() != Value::Kind::Int && v.GetKind() != Value::Kind::Double) FailArgKind(v, "a number", member, index + 1);
  return v.AsInt();
}

inline bool BoolArg(const Value& value, std::string_view member) {
  if (value.GetKind() != Value::Kind::Bool && value.GetKind() != Value::Kind::Int)
    FailArgKind(value, "a boolean", member, 0);
  return value.AsBool();
}

inline const std::string& TextArg(const Value& value, std::string_view member) {
  if (value.GetKind() != Value::Kind::Text) FailArgKind(value, "a text", member, 0);
  return value.AsText();
}

}  // namespace automation
