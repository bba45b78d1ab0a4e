/*
 * Turns a subcommand's argument list into file names and handler calls, and checks the values on
 * the way. Refusals are thrown as UsageError, which ParsedOrExplained catches and passes to
 * ExplainUsage for printing. The two output checks look only at names and file status and open
 * nothing, so they can run before any work starts.
 */
#include "cli/Arguments.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <set>

#include "platform/files/SameFile.h"

namespace {

// Box numbers start at 2 while the array starts at 0, so box 5 lands at index 3.
constexpr int kFirstBox = 2;
constexpr int kLastBox = kFirstBox + kCounterColumns - 1;

}  // namespace

ColumnSelections ParseColumns(std::string_view text) {
  ColumnSelections columns{};
  if (text.empty()) return columns;
  // Ends only by a return after the last item or by a throw. In "2," the item after the comma is
  // empty, so a trailing comma is refused.
  for (size_t from = 0;;) {
    const size_t comma = text.find(',', from);
    const std::string_view item = text.substr(from, comma == std::string_view::npos ? comma : comma - from);
    int box = 0;
    const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), box);
    if (item.empty())
      throw UsageError("--columns: пропущен номер флажка в '" + std::string(text) + "'");
    // from_chars stops at the first character that doesn't fit, so "5x" parses as 5; comparing end
    // with the item's end refuses it.
    if (ec != std::errc() || end != item.data() + item.size() || box < kFirstBox || box > kLastBox)
      throw UsageError("--columns: '" + std::string(item) + "' не номер флажка " +
                       std::to_string(kFirstBox) + ".." + std::to_string(kLastBox));
    columns[box - kFirstBox] = true;
    if (comma == std::string_view::npos) return columns;
    from = comma + 1;
  }
}

void RefuseNonXlsxName(const std::string& output) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(output, error);
  // A missing path doesn't count as existing, so a new file goes on to the extension check.
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) return;
  std::string extension = std::filesystem::path(output).extension().string();
  // The cast to unsigned char matters: tolower is undefined for negative values, which bytes of
  // non-ASCII names can give.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == ".xlsx") return;
  throw UsageError("ИТОГ «" + output + "» должен оканчиваться на .xlsx: книга сохраняется в формате xlsx. " +
                   "Укажите, например, «" + std::filesystem::path(output).replace_extension(".xlsx").string() + "».");
}

bool SameFile(const std::string& a, const std::string& b) {
  if (files::SameFile(a, b)) return true;
  std::error_code ec1, ec2;
  // Resolves the part of the path that exists and normalizes the rest, so names of files not yet
  // created can be compared.
  const auto pa = std::filesystem::weakly_canonical(a, ec1);
  const auto pb = std::filesystem::weakly_canonical(b, ec2);
  return !ec1 && !ec2 && pa == pb;
}

void RefuseInputAsOutput(const std::string& output, const std::string& outputRole, const std::vector<Input>& inputs) {
  for (const Input& input : inputs)
    if (SameFile(output, input.path))
      throw UsageError("Выходной файл " + output + " — это " + input.sameRole +
                       ", что и на входе: укажите другое имя " + outputRole + ".");
}

std::vector<std::string> ReadArguments(const std::vector<std::string>& args, const OptionHandlers& options) {
  std::vector<std::string> positional;
  std::set<std::string> given;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.rfind("--", 0) != 0) {
      positional.push_back(arg);
      continue;
    }
    const size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const auto handler = options.find(name);
    if (handler == options.end()) throw UsageError("неизвестный параметр '" + name + "'");
    if (!given.insert(name).second) throw UsageError(name + " указан дважды");
    // "--columns=" passes an empty value, while a bare "--columns" takes the next argument even if
    // that begins with "--".
    if (equals != std::string::npos)
      handler->second(arg.substr(equals + 1));
    else if (i + 1 < args.size())
      handler->second(args[++i]);
    else
      throw UsageError(name + ": не указано значение");
  }
  return positional;
}

void ExplainUsage(const std::string& command, const UsageError& error, const std::string& synopsis) {
  std::fprintf(stderr, "pcmac %s: %s\nИспользование: %s\n", command.c_str(), error.message.c_str(),
               synopsis.c_str());
}
