/*
 * Keeps one process-wide table of factories, of weak references to the objects they made, and of
 * strong references to servers that hold themselves running. Creating an object records it under
 * its identifier, and looking up an active one searches those records. One mutex guards the table;
 * it is not recursive, so code that may come back here must run without it.
 */
#include "platform/automation/Registry.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "platform/automation/Apartment.h"
#include "platform/automation/Error.h"
#include "platform/automation/Object.h"

namespace automation {

namespace {

struct Entry {
  Factory factory;
  std::vector<std::weak_ptr<Object>> instances;
};

struct Table {
  std::mutex mutex;
  // An entry stays after its factory is removed, so a present key does not mean a registered
  // identifier.
  std::map<std::string, Entry> entries;
  std::vector<ObjectPtr> held;  // kept alive by the servers themselves

  // Identifiers are case-insensitive, as the system registry's are.
  static std::string Key(const std::string& progId) {
    std::string k = progId;
    for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return k;
  }
};

// Never destroyed: objects held alive stay reachable until the process ends.
Table& TableXml() {
  static Table* t = new Table;
  return *t;
}

void RequireApartment() {
  if (!ApartmentScope::Joined())
    throw Error("The calling thread has not joined an automation apartment");
}

}  // namespace

ObjectPtr CreateObject(const std::string& progId) {
  RequireApartment();
  Factory factory;
  {
    std::lock_guard guard(TableXml().mutex);
    auto it = TableXml().entries.find(Table::Key(progId));
    if (it == TableXml().entries.end() || !it->second.factory)
      throw Error("Invalid class string: '" + progId + "' is not registered");
    // Copied so that the factory runs after the lock is released: it may use this table itself,
    // and a replacement made meanwhile does not disturb it.
    factory = it->second.factory;
  }
  ObjectPtr object = factory();
  std::lock_guard guard(TableXml().mutex);
  auto& instances = TableXml().entries[Table::Key(progId)].instances;
  // Expired references are dropped on each creation, which keeps the list from growing with every
  // object ever made.
  std::erase_if(instances, [](const auto& weak) { return weak.expired(); });
  instances.push_back(object);
  return object;
}

ObjectPtr GetActiveObject(const std::string& progId) {
  RequireApartment();
  std::lock_guard guard(TableXml().mutex);
  auto it = TableXml().entries.find(Table::Key(progId));
  if (it != TableXml().entries.end()) {
    auto& instances = it->second.instances;
    // Searched from the back, as new instances are appended: with A, B and C recorded and C gone,
    // B is returned.
    for (auto weak = instances.rbegin(); weak != instances.rend(); ++weak)
      if (ObjectPtr alive = weak->lock()) return alive;
  }
  throw Error("Operation unavailable: no running object for '" + progId + "'");
}

void HoldRunning(const ObjectPtr& object) {
  std::lock_guard guard(TableXml().mutex);
  // Holding the same object twice keeps one reference, so a single release is enough.
  if (std::find(TableXml().held.begin(), TableXml().held.end(), object) == TableXml().held.end())
    TableXml().held.push_back(object);
}

void ReleaseRunning(const Object* object) {
  ObjectPtr last;  // destroyed after the table's lock is released
  std::lock_guard guard(TableXml().mutex);
  auto& held = TableXml().held;
  auto it = std::find_if(held.begin(), held.end(), [&](const ObjectPtr& p) { return p.get() == object; });
  if (it == held.end()) return;
  last = std::move(*it);
  held.erase(it);
}

std::vector<ObjectPtr> HeldRunning() {
  std::lock_guard guard(TableXml().mutex);
  // A copy, so the caller can walk it while the objects release themselves.
  return TableXml().held;
}

Factory RegisterProgId(const std::string& progId, Factory factory) {
  std::lock_guard guard(TableXml().mutex);
  Entry& entry = TableXml().entries[Table::Key(progId)];
  Factory previous = std::move(entry.factory);
  entry.factory = std::move(factory);
  if (!entry.factory) entry.instances.clear();
  return previous;
}

}  // namespace automation
