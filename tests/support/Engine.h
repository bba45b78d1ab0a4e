#pragma once
// The embedded application behind an automation value, read as a view reads
// it, and a visibility observer installed for the length of a test.
#include <memory>
#include <mutex>

#include "platform/automation/CallForms.h"
#include "platform/automation/Registry.h"
#include "platform/automation/Value.h"
#include "platform/spreadsheet/Application.h"
#include "platform/spreadsheet/Registration.h"

inline std::shared_ptr<spreadsheet::Application> ApplicationOf(const automation::Value& app) {
  return std::static_pointer_cast<spreadsheet::Application>(app.AsObject());
}

// fn(const spreadsheet::AppView&) under the application's lock.
template <class Fn>
decltype(auto) ReadModel(const automation::Value& app, Fn&& fn) {
  return ApplicationOf(app)->Read(std::forward<Fn>(fn));
}

// Applications made while it lives tell `observer`, until it is destroyed:
// then the factory before it is put back, and applications that outlive it
// (a shown one does) tell nobody.
class ObserverGuard {
 public:
  using Observer = spreadsheet::Application::VisibilityObserver;

  explicit ObserverGuard(Observer observer) : slot_(std::make_shared<Slot>()) {
    slot_->observer = std::move(observer);
    previous_ = spreadsheet::RegisterApplication([slot = slot_](const auto& app, bool visible) {
      Observer observer;
      {
        std::lock_guard guard(slot->mutex);
        observer = slot->observer;
      }
      if (observer) observer(app, visible);
    });
  }
  ~ObserverGuard() {
    {
      std::lock_guard guard(slot_->mutex);
      slot_->observer = nullptr;
    }
    automation::RegisterProgId(spreadsheet::kProgId, previous_);
  }
  ObserverGuard(const ObserverGuard&) = delete;
  ObserverGuard& operator=(const ObserverGuard&) = delete;

 private:
  struct Slot {
    std::mutex mutex;
    Observer observer;
  };
  std::shared_ptr<Slot> slot_;
  automation::Factory previous_;
};

// Whether the shown application's table has begun: its first row of links
// has an LTG. False while no application runs.
inline bool TableHasBegun() {
  try {
    const automation::Value app{automation::GetActiveObject(spreadsheet::kProgId)};
    const automation::Value sheet = ReadByInt(Read(app, "ActiveWorkbook"), "WorkSheets", 1);
    return !Read(ReadByInts(sheet, "Cells", 4, 2), "Value").ToText().empty();
  } catch (const automation::Error&) {
    return false;
  }
}
