#pragma once
// The table settings' 43 column selections, one per counter in the table's
// writing order: the states of CheckBox2 .. CheckBox44.
#include <array>

// Number of counter columns a table can have (CheckBox2 .. CheckBox44).
constexpr int kCounterColumns = 43;
using ColumnSelections = std::array<bool, kCounterColumns>;
