// pcmac convert PRINTOUT JOURNAL OUT.xlsx [--columns N,N,...] [--report FILE]
#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "cli/CliPort.h"
#include "cli/Commands.h"
#include "cli/Progress.h"
#include "excel/ConversionTask.h"
#include "excel/Excel_Class.h"
#include "output/CoverageNotice.h"
#include "output/ShortfallReport.h"
#include "platform/automation/Apartment.h"
#include "platform/automation/CallForms.h"

namespace {

constexpr int kFirstBox = 2;
constexpr int kLastBox = kFirstBox + kCounterColumns - 1;

struct ConvertArgs {
  std::string printout;
  std::string journal;
  std::string out;
  std::string report;
  ColumnSelections columns;
};

class UsageError {
 public:
  explicit UsageError(std::string message) : message(std::move(message)) {}
  std::string message;
};

// "2,5,44": those check boxes; "": none. Anything else is refused.
ColumnSelections ParseColumns(std::string_view text) {
  ColumnSelections columns{};
  if (text.empty()) return columns;
  for (size_t from = 0;;) {
    const size_t comma = text.find(',', from);
    const std::string_view item = text.substr(from, comma == std::string_view::npos ? comma : comma - from);
    int box = 0;
    const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), box);
    if (item.empty())
      throw UsageError("--columns: пропущен номер флажка в '" + std::string(text) + "'");
    if (ec != std::errc() || end != item.data() + item.size() || box < kFirstBox || box > kLastBox)
      throw UsageError("--columns: '" + std::string(item) + "' не номер флажка " +
                       std::to_string(kFirstBox) + ".." + std::to_string(kLastBox));
    columns[box - kFirstBox] = true;
    if (comma == std::string_view::npos) return columns;
    from = comma + 1;
  }
}

// Whether two names lead to the same file, existing or not.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec1, ec2;
  const auto pa = std::filesystem::weakly_canonical(a, ec1);
  const auto pb = std::filesystem::weakly_canonical(b, ec2);
  return !ec1 && !ec2 && pa == pb;
}

ConvertArgs ParseArgs(const std::vector<std::string>& args) {
  ConvertArgs parsed;
  parsed.columns.fill(true);
  std::vector<std::string> positional;
  bool columnsGiven = false, reportGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.rfind("--", 0) != 0) {
      positional.push_back(arg);
      continue;
    }
    const size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    bool* given = name == "--columns" ? &columnsGiven : name == "--report" ? &reportGiven : nullptr;
    if (!given) throw UsageError("неизвестный параметр '" + name + "'");
    if (*given) throw UsageError(name + " указан дважды");
    *given = true;
    std::string value;
    if (equals != std::string::npos)
      value = arg.substr(equals + 1);
    else if (i + 1 < args.size())
      value = args[++i];
    else
      throw UsageError(name + ": не указано значение");
    if (name == "--columns") {
      parsed.columns = ParseColumns(value);
    } else {
      if (value.empty()) throw UsageError("--report: пустое имя файла");
      parsed.report = value;
    }
  }
  if (positional.size() != 3) throw UsageError("нужны три файла: РАСПЕЧАТКА ЖУРНАЛ ИТОГ.xlsx");
  parsed.printout = positional[0];
  parsed.journal = positional[1];
  parsed.out = positional[2];
  if (!reportGiven) parsed.report = DefaultReportPath();
  // The inputs are read whole before anything is written, but overwriting
  // one of them would lose it for good.
  for (const std::string* input : {&parsed.printout, &parsed.journal}) {
    if (SameFile(parsed.out, *input)) throw UsageError("ИТОГ совпадает с входным файлом " + *input);
    if (SameFile(parsed.report, *input)) throw UsageError("--report совпадает с входным файлом " + *input);
  }
  if (SameFile(parsed.report, parsed.out)) throw UsageError("--report совпадает с ИТОГ");
  return parsed;
}

// Boxes and notes go to standard error past the progress line; the message
// pump, called once per cell, drives it.
class ConvertPort : public CliPort {
 public:
  ConvertPort(ColumnSelections columns, Progress& progress)
      : CliPort(std::nullopt, columns), progress_(progress) {}
  void ShowMessage(const std::string& text, const std::string& title, BoxIcon icon) override {
    progress_.Clear();
    CliPort::ShowMessage(text, title, icon);
  }
  void Note(const std::string& detail) override {
    progress_.Clear();
    CliPort::Note(detail);
  }
  void ProcessMessages() override { progress_.Tick(); }

 private:
  Progress& progress_;
};

class ConvertSteps : public GivenFiles {
 public:
  ConvertSteps(const ConvertArgs& args, Progress& progress)
      : GivenFiles(args.printout, args.journal), args_(args), progress_(progress) {}

  void PrintoutRead(const Excel_Class& excel) override {
    int selected = 0;
    for (bool on : args_.columns) selected += on;
    // About one pump per cell, and two more per record.
    progress_.Begin("Перегонка", static_cast<long>(excel.Points->Count()) * (selected + 4));
  }

  // The table is complete: it is saved before the report is written, so a
  // report that cannot be written does not lose it. A printout without the
  // journal's links still gives both, with a warning.
  void TableWritten(const Excel_Class& excel) override {
    progress_.Clear();
    automation::CallWithText(excel.Book, "SaveAs", args_.out);
    const std::string notice = CoverageNotice(MeasureCoverage(excel), args_.printout);
    if (!notice.empty()) std::fprintf(stderr, "pcmac convert: предупреждение: %s\n", notice.c_str());
  }

 private:
  const ConvertArgs& args_;
  Progress& progress_;
};

}  // namespace

int RunConvert(const std::vector<std::string>& args) {
  ConvertArgs parsed;
  try {
    parsed = ParseArgs(args);
  } catch (const UsageError& e) {
    std::fprintf(stderr,
                 "pcmac convert: %s\nИспользование: pcmac convert РАСПЕЧАТКА ЖУРНАЛ ИТОГ.xlsx "
                 "[--columns N,N,...] [--report ФАЙЛ]\n",
                 e.message.c_str());
    return 2;
  }
  Progress progress;
  ConvertPort port(parsed.columns, progress);
  ConvertSteps steps(parsed, progress);
  automation::ApartmentScope apartment;
  try {
    if (!RunConversionTask(port, steps, parsed.report)) return 1;
    progress.Clear();
    std::fputs(ReadShortfallReport(parsed.report).c_str(), stdout);
    return 0;
  } catch (const TaskEnded&) {
    return 1;
  } catch (const std::exception& e) {
    progress.Clear();
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
