#include "platform/automation/Object.h"

#include <new>
#include <vector>

namespace automation {

namespace {

// Calls in progress on this thread, and the notices waiting for the outermost
// one to end.
thread_local int callDepth = 0;
// A plain flag spares the vector's thread-local initialisation check.
thread_local bool anyPending = false;
thread_local std::vector<std::function<void()>> pendingNotices;

// Counts a call in and out; the outermost one delivers the notices after the
// lock is gone, also when the call failed.
class CallScope {
 public:
  CallScope() { ++callDepth; }
  ~CallScope() noexcept(false) {
    if (--callDepth > 0 || !anyPending) return;
    std::vector<std::function<void()>> notices;
    notices.swap(pendingNotices);
    anyPending = false;
    // A notice that fails while a call's own error unwinds must not end the process.
    if (std::uncaught_exceptions() > 0) {
      for (auto& notice : notices) try { notice(); } catch (...) {}
      return;
    }
    for (auto& notice : notices) notice();
  }
};

// No member's name is longer; a longer one is refused before any lookup.
constexpr size_t kLongestName = 64;

const char* KindWord(int kind) {
  switch (kind) {
    case 0: return "property read";
    case 1: return "property write";
    default: return "method call";
  }
}

}  // namespace

void AfterCall(std::function<void()> notice) {
  if (callDepth == 0) {
    notice();
    return;
  }
  pendingNotices.push_back(std::move(notice));
  anyPending = true;
}

template <class Fn>
bool Object::Guarded(std::string_view member, Fn&& dispatchFn) {
  try {
    return dispatchFn();
  } catch (const Error&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw Error("Out of memory in " + std::string(TypeName()) + "." + std::string(member));
  } catch (const std::exception& e) {
    throw Error(e.what());
  }
}

Value Object::Invoke(Kind kind, std::string_view member, Args args, const Value* value) {
  if (member.size() > kLongestName) throw Error("Unknown member '" + std::string(member) + "'");
  Member resolved = GetMembers().Find(member);
  // An unknown name reaches the type in lower case, as a known one does.
  std::string folded;
  if (resolved.id == kUnknownMember) resolved.name = folded = FoldCase(member);
  CallScope call;
  Value result;
  if (resolved.unlocked && Guarded(member, [&] { return DispatchUnlocked(kind, resolved, args, value, result); }))
    return result;
  std::lock_guard guard(*lock_);
  const bool found = Guarded(member, [&] { return Dispatch(kind, resolved, args, value, result); });
  if (!found)
    throw Error(std::string(TypeName()) + " has no " + KindWord(static_cast<int>(kind)) + " '" +
                std::string(member) + "'");
  return result;
}

Value Object::Get(std::string_view member, Args args) {
  return Invoke(Kind::Get, member, args, nullptr);
}

void Object::Put(std::string_view member, Args args, const Value& value) {
  Invoke(Kind::Put, member, args, &value);
}

Value Object::CallMember(std::string_view member, Args args) {
  return Invoke(Kind::Call, member, args, nullptr);
}

void FailArgCount(Args args, std::string_view member) {
  throw Error("Wrong number of arguments for '" + std::string(member) + "': " + std::to_string(args.size()) +
              " given");
}

void FailArgKind(const Value& value, const char* wanted, std::string_view member, size_t argument) {
  throw Error(std::string("Type mismatch ") +
              (argument != 0 ? "in argument " + std::to_string(argument) + " of '" : "for '") +
              std::string(member) + "': " + wanted + " is required, got " + Value::KindName(value.GetKind()));
}

}  // namespace automation
