#pragma once
// Each subcommand's synopsis, written once: the help, a usage error and the
// hint without a display quote these.
namespace synopsis {

inline constexpr const char* kCommands = "pcmac commands ЖУРНАЛ ФАЙЛ";
inline constexpr const char* kConvert =
    "pcmac convert РАСПЕЧАТКА ЖУРНАЛ ИТОГ.xlsx [--columns N,N,...] [--report ФАЙЛ]";
inline constexpr const char* kMissing = "pcmac missing РАСПЕЧАТКА ЖУРНАЛ";
inline constexpr const char* kCompare = "pcmac compare СТАРАЯ НОВАЯ ЖУРНАЛ ИТОГ.xlsx [--columns N,N,...]";
inline constexpr const char* kTrend =
    "pcmac trend ЖУРНАЛ ИТОГ.xlsx РАСПЕЧАТКА РАСПЕЧАТКА... [--columns N,N,...]";
inline constexpr const char* kView = "pcmac view КНИГА.xlsx...";

// The subcommands that need no display, in the help's order.
inline constexpr const char* kWithoutWindow[] = {kCommands, kConvert, kMissing, kCompare, kTrend};

}  // namespace synopsis
