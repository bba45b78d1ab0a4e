#include "platform/automation/Registry.h"

#include <map>
#include <mutex>
#include <vector>

#include "platform/automation/Apartment.h"
#include "platform/automation/Error.h"
#include "platform/automation/Object.h"
#include "platform/spreadsheet/Application.h"

namespace automation {

namespace {

struct Entry {
  Factory factory;
  std::vector<std::weak_ptr<Object>> instances;
};

struct Table {
  std::mutex mutex;
  std::map<std::string, Entry> entries;

  // Identifiers are case-insensitive, as the system registry's are.
  static std::string key(const std::string& progId) {
    std::string k = progId;
    for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return k;
  }
};

// The servers installed on this machine.
Table& table() {
  static Table* t = [] {
    auto* created = new Table;
    created->entries[Table::key("Excel.Application")].factory = [] {
      return spreadsheet::Application::create();
    };
    return created;
  }();
  return *t;
}

void requireApartment() {
  if (!ApartmentScope::joined())
    throw Error("The calling thread has not joined an automation apartment");
}

}  // namespace

ObjectPtr CreateObject(const std::string& progId) {
  requireApartment();
  Factory factory;
  {
    std::lock_guard guard(table().mutex);
    auto it = table().entries.find(Table::key(progId));
    if (it == table().entries.end() || !it->second.factory)
      throw Error("Invalid class string: '" + progId + "' is not registered");
    factory = it->second.factory;
  }
  ObjectPtr object = factory();
  std::lock_guard guard(table().mutex);
  auto& instances = table().entries[Table::key(progId)].instances;
  std::erase_if(instances, [](const auto& weak) { return weak.expired(); });
  instances.push_back(object);
  return object;
}

ObjectPtr GetActiveObject(const std::string& progId) {
  requireApartment();
  std::lock_guard guard(table().mutex);
  auto it = table().entries.find(Table::key(progId));
  if (it != table().entries.end()) {
    auto& instances = it->second.instances;
    for (auto weak = instances.rbegin(); weak != instances.rend(); ++weak)
      if (ObjectPtr alive = weak->lock()) return alive;
  }
  throw Error("Operation unavailable: no running object for '" + progId + "'");
}

Factory RegisterProgId(const std::string& progId, Factory factory) {
  std::lock_guard guard(table().mutex);
  Entry& entry = table().entries[Table::key(progId)];
  Factory previous = std::move(entry.factory);
  entry.factory = std::move(factory);
  if (!entry.factory) entry.instances.clear();
  return previous;
}

}  // namespace automation
