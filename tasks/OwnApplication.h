#pragma once
// Our own tools (the comparison, the missing links, the trend) work in an
// application of their own, never in the running one: nothing they add or
// activate reaches a conversion running beside them.
#include "excel/Excel_Class.h"

// Gives excel `given` to start in, or, when it is empty, a new application
// made through the program identifier. Called before StartExcel.
void UseOwnApplication(Excel_Class& excel, automation::Value given);
