#pragma once
// Reading a subcommand's arguments: file names, options with a value, the
// column selections, and the refusals that make a usage error.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "excel/UserPort.h"

// Bad usage: the subcommand prints the message and its synopsis, and exits 2.
class UsageError {
 public:
  explicit UsageError(std::string message) : message(std::move(message)) {}
  std::string message;
};

// "2,5,44": those check boxes; "": none. Anything else is refused.
ColumnSelections ParseColumns(std::string_view text);

// Whether two names lead to the same file: one file reached through links
// (hard or symbolic), or one path whether the file exists or not.
bool SameFile(const std::string& a, const std::string& b);

// An input file and its role as the refusal below names it, the output
// being the same ("та же распечатка").
struct Input {
  std::string path;
  std::string sameRole;
};

// Refuses an output that is one of the inputs, before anything is read:
// writing it would lose the input for good. outputRole names the output in
// the genitive ("файла результата").
void RefuseInputAsOutput(const std::string& output, const std::string& outputRole, const std::vector<Input>& inputs);

// Refuses a workbook result that is saved as a file (a regular one, or a
// new one) under a name not ending in ".xlsx": the book is xlsx whatever its
// name, and another program would not open "o7.xls" or "o7" as one. A
// device or a FIFO is written into and keeps its name.
void RefuseNonXlsxName(const std::string& output);

// What to do with the value of each option a subcommand takes, by its name
// ("--columns").
using OptionHandlers = std::map<std::string, std::function<void(const std::string& value)>>;

// The arguments that are not options, in their order. An option's value is
// the next argument or follows its "="; each option may come once, and the
// handlers run in the order the options come. An unknown option, a repeated
// one and one without a value are refused.
std::vector<std::string> ReadArguments(const std::vector<std::string>& args, const OptionHandlers& options);

// Prints "pcmac COMMAND: message" and the synopsis on standard error.
void ExplainUsage(const std::string& command, const UsageError& error, const std::string& synopsis);

// What parse makes of a subcommand's arguments; nullopt, after ExplainUsage,
// when it refuses them.
template <typename Parse>
auto ParsedOrExplained(const std::string& command, const std::string& synopsis, Parse parse)
    -> std::optional<decltype(parse())> {
  try {
    return parse();
  } catch (const UsageError& e) {
    ExplainUsage(command, e, synopsis);
    return std::nullopt;
  }
}
