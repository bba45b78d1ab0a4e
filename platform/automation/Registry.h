#pragma once
// Program identifiers: which factory makes the object named by an identifier
// such as "Excel.Application", and which instances made that way are alive
// (the running objects).
#include <functional>
#include <string>
#include <vector>

#include "platform/automation/Value.h"

namespace automation {

using Factory = std::function<ObjectPtr()>;

// A new object for the identifier. Raises when the identifier is unknown or
// the calling thread has joined no apartment.
ObjectPtr CreateObject(const std::string& progId);

// The newest object made through the identifier that is still alive. Raises
// when there is none.
ObjectPtr GetActiveObject(const std::string& progId);

// A server that the user can see keeps itself running after its last client
// has let go, as a shown application does: the table holds it until it calls
// ReleaseRunning (it was hidden or told to quit).
void HoldRunning(const ObjectPtr& object);
void ReleaseRunning(const Object* object);
// The objects held that way, newest last; the program quits them at exit.
std::vector<ObjectPtr> HeldRunning();

// Installs (or, with an empty factory, removes) an identifier; returns the
// factory it had before, so a test can put it back.
Factory RegisterProgId(const std::string& progId, Factory factory);

}  // namespace automation
