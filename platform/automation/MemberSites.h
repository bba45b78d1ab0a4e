#pragma once
// The member a call site names, resolved once: the call forms pass their
// names as written in the program, and the id found for a name's text on an
// object type is remembered, so that a site pays for the name once.
#include <string>
#include <string_view>

#include "platform/automation/Members.h"

namespace automation {

// The member `name` stands for among `members`. For a name the type does not
// publish, the id is kUnknownMember and the name's lower case is kept in
// `folded`, which the returned name then points into.
Member ResolveMember(const Members& members, std::string_view name, std::string& folded);

}  // namespace automation
