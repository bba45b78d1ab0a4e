#pragma once
// The MML command file: a fixed frame around one display command per
// journal row.
#include <string>
#include <vector>

#include "model/Records.h"
#include "model/sTeck.h"

// The file's lines, in UTF-8, for the journal's rows links.
std::vector<std::string> CommandLines(const sTeck<Small_tApoint>& links);
