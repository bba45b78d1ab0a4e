#include "platform/automation/Object.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace automation {

namespace {

// Calls in progress on this thread, and the notices waiting for the outermost
// one to end.
thread_local int callDepth = 0;
// Read at the end of every call; a plain flag spares the vector's
// thread-local initialisation check on that path.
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

// Member names are ASCII; a short stack buffer keeps lookups allocation-free.
// Folded eight letters at a time: this runs for every call, and the C
// library's locale-aware tolower costs more than the lookup itself.
std::string_view lowerInto(std::string_view name, char (&buffer)[64]) {
  if (name.size() > sizeof buffer) throw Error("Unknown member '" + std::string(name) + "'");
  constexpr uint64_t kOnes = 0x0101010101010101u;
  for (size_t i = 0; i < name.size(); i += 8) {
    uint64_t word = 0;
    std::memcpy(&word, name.data() + i, std::min<size_t>(8, name.size() - i));
    // Per byte, bit 7 of each sum: above 'Z', and at least 'A'; a byte with
    // bit 7 set is no ASCII letter.
    const uint64_t low = word & (0x7f * kOnes);
    const uint64_t aboveZ = low + (0x80 - 'Z' - 1) * kOnes;
    const uint64_t atLeastA = low + (0x80 - 'A') * kOnes;
    const uint64_t upper = (atLeastA ^ aboveZ) & ~word & (0x80 * kOnes);
    word |= upper >> 2;  // 0x20 on each capital
    std::memcpy(buffer + i, &word, 8);
  }
  return {buffer, name.size()};
}

const char* kindWord(int kind) {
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
bool Object::guarded(std::string_view member, Fn&& dispatchFn) {
  try {
    return dispatchFn();
  } catch (const Error&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw Error("Out of memory in " + std::string(typeName()) + "." + std::string(member));
  } catch (const std::exception& e) {
    throw Error(e.what());
  }
}

Value Object::invoke(Kind kind, std::string_view member, Args args, const Value* value) {
  char buffer[64];
  std::string_view lower = lowerInto(member, buffer);
  CallScope call;
  Value result;
  if (guarded(member, [&] { return dispatchUnlocked(kind, lower, args, value, result); })) return result;
  std::lock_guard guard(*lock_);
  const bool found = guarded(member, [&] { return dispatch(kind, lower, args, value, result); });
  if (!found)
    throw Error(std::string(typeName()) + " has no " + kindWord(static_cast<int>(kind)) + " '" +
                std::string(member) + "'");
  return result;
}

Value Object::get(std::string_view member, Args args) {
  return invoke(Kind::Get, member, args, nullptr);
}

void Object::put(std::string_view member, Args args, const Value& value) {
  invoke(Kind::Put, member, args, &value);
}

Value Object::call(std::string_view member, Args args) {
  return invoke(Kind::Call, member, args, nullptr);
}

void failArgCount(Args args, std::string_view member) {
  throw Error("Wrong number of arguments for '" + std::string(member) + "': " + std::to_string(args.size()) +
              " given");
}

void failArgKind(const Value& value, const char* wanted, std::string_view member, size_t argument) {
  throw Error(std::string("Type mismatch ") +
              (argument != 0 ? "in argument " + std::to_string(argument) + " of '" : "for '") +
              std::string(member) + "': " + wanted + " is required, got " + Value::kindName(value.kind()));
}

}  // namespace automation
