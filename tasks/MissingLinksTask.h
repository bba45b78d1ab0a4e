#pragma once
// Naming the links that a journal and a printout do not share, both read as
// the conversion reads them.
#include <optional>

#include "tasks/ConversionTask.h"
#include "model/MissingLinks.h"

// ReadConversionInputs, then FindMissingLinks over what it read. nullopt when
// a file was not given; failures go as in RunConversionTask. Nothing is
// written, and the workbook the steps added is closed again. It works in
// `application`, or in a new one when that is empty (UseOwnApplication).
// The calling thread must be inside an automation apartment.
std::optional<MissingLinks> RunMissingLinksTask(UserPort& port, ConversionSteps& steps,
                                                automation::Value application = {});
