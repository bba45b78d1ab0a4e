/*
 * Keeps a per-thread count of open scopes, so nested scopes leave the thread joined.
 */
#include "platform/automation/Apartment.h"

namespace automation {

namespace {
thread_local int depth = 0;
}

ApartmentScope::ApartmentScope() { ++depth; }
ApartmentScope::~ApartmentScope() { --depth; }
bool ApartmentScope::Joined() { return depth > 0; }

}  // namespace automation
