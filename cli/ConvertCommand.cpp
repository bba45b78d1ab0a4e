// pcmac convert PRINTOUT JOURNAL OUT.xlsx [--columns N,N,...] [--report FILE]
#include <cstdio>

#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "cli/Synopses.h"
#include "cli/TableTask.h"
#include "tasks/ConversionTask.h"
#include "output/ShortfallReport.h"
#include "platform/files/OutputTarget.h"

namespace {

const char* const kSynopsis = synopsis::kConvert;

struct ConvertArgs {
  std::string printout;
  std::string journal;
  std::string out;
  std::string report;
  // Tells a path given with --report from the default one, which Roles leaves out of its list.
  bool reportGiven = false;
  ColumnSelections columns;
};

// Lists the files in the order of the arguments, the order in which FirstFileTrouble checks them.
// A report named by the user is checked like the result: with --report logs/r.txt and no folder
// logs, the line names the report and says that the folder is missing.
SubcommandFiles Roles(const ConvertArgs& parsed) {
  SubcommandFiles roles{"convert",
                        {{parsed.printout, "распечатку"},
                         {parsed.journal, "журнал кроссировок", false, true},
                         {parsed.out, "файл результата", true}},
                        "РАСПЕЧАТКА ЖУРНАЛ ИТОГ.xlsx"};
  // The default report's folders are made when it is written.
  if (parsed.reportGiven) roles.files.push_back({parsed.report, "файл отчёта", true});
  return roles;
}

ConvertArgs ParseArgs(const std::vector<std::string>& args) {
  ConvertArgs parsed;
  parsed.columns.fill(true);
  bool& reportGiven = parsed.reportGiven;
  const std::vector<std::string> positional =
      ReadArguments(args, {{"--columns", [&](const std::string& value) { parsed.columns = ParseColumns(value); }},
                           {"--report", [&](const std::string& value) {
                              // Refused while the option is read, so an empty report path cannot
                              // come from the command line.
                              if (value.empty()) throw UsageError("--report: пустое имя файла");
                              parsed.report = value;
                              reportGiven = true;
                            }}});
  if (positional.size() != 3) throw UsageError("нужны три файла: РАСПЕЧАТКА ЖУРНАЛ ИТОГ.xlsx");
  parsed.printout = positional[0];
  parsed.journal = positional[1];
  parsed.out = positional[2];
  // Has to wait until all arguments are read, since --report may stand after the file names.
  if (!reportGiven) parsed.report = DefaultReportPath();
  // Both outputs are held against both inputs, because writing either one over the printout or the
  // journal would destroy what the user gave. The default report path goes through the same check.
  const std::vector<Input> inputs = {{parsed.printout, "та же распечатка"},
                                     {parsed.journal, "тот же журнал кроссировок"}};
  RefuseInputAsOutput(parsed.out, "файла результата", inputs);
  RefuseInputAsOutput(parsed.report, "файла отчёта", inputs);
  RefuseNonXlsxName(parsed.out);
  // The two outputs are compared with each other as well: at one path, the one written later would
  // take the place of the other.
  if (SameFile(parsed.report, parsed.out)) throw UsageError("--report совпадает с ИТОГ");
  return parsed;
}

}  // namespace

int RunConvert(const std::vector<std::string>& args) {
  if (AsksForHelp(args)) {
    PrintColumnsHelp(kSynopsis);
    return 0;
  }
  const std::optional<ConvertArgs> parsed = ParsedOrExplained("convert", kSynopsis, [&] { return ParseArgs(args); });
  if (!parsed) return 2;
  // The lambda takes parsed by reference, which holds because RunTableTask runs while this
  // function's locals are alive and its return value is the exit code.
  return RunTableTask({parsed->printout, parsed->journal, parsed->out, parsed->columns, "Перегонка", "convert", Roles(*parsed)},
                      [&](UserPort& port, ConversionSteps& steps, Progress& progress) {
                        if (!RunConversionTask(port, steps, parsed->report)) return 1;
                        // Takes the progress line off the terminal before the report's text is
                        // printed to standard output.
                        progress.Clear();
                        // A report written into a device, a FIFO or standard output cannot be
                        // read back: its line went there.
                        if (files::ClassifyOutput(parsed->report).kind == files::OutputKind::Replaced)
                          std::fputs(ReadShortfallReport(parsed->report).c_str(), stdout);
                        return 0;
                      });
}
