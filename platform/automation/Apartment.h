#pragma once
// A thread's membership of an automation apartment, the analog of joining a
// single-threaded COM apartment: program identifiers are reachable only from
// a thread inside one. Scopes nest.
namespace automation {

class ApartmentScope {
 public:
  ApartmentScope();
  ~ApartmentScope();
  ApartmentScope(const ApartmentScope&) = delete;
  ApartmentScope& operator=(const ApartmentScope&) = delete;

  // Whether the calling thread is inside an apartment.
  static bool Joined();
};

}  // namespace automation
