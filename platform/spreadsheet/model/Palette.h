#pragma once
// The spreadsheet's standard palette of font colours, as ColorIndex 1-56
// names them: what the xlsx writer saves and what a window shows.
#include <cstdint>
#include <optional>

namespace spreadsheet {

// 0xRRGGBB of a palette index; nullopt outside 1-56 (0 is automatic).
std::optional<uint32_t> PaletteRgb(int16_t colorIndex);

}  // namespace spreadsheet
