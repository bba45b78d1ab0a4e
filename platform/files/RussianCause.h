#pragma once
// Why a file could not be read or written, in Russian, from the error
// number: the machine has no Russian system messages, so the words are ours.
#include <string>

namespace files {

// "файла нет", "это папка", "нет прав доступа"...; for a number without
// words of its own, the system's English text in parentheses.
std::string RussianCause(int errorNumber);

// The error number whose system text ("No space left on device") appears in
// message, for the readers and writers that hand on only the text; 0 when
// none does.
int ErrorNumberIn(const std::string& message);

}  // namespace files
