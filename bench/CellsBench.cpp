// Writes the cells of a conversion's result as lines (CellDump.h), for
// bench_floor: the conversion's steps run as `pcmac convert` runs them, with
// every column, and the result workbook is dumped instead of saved.
//
//   bench_cells PRINTOUT JOURNAL CELLS
#include <cinttypes>
#include <cstdio>
#include <memory>
#include <string>
#include <variant>

#include "BenchSupport.h"
#include "CellDump.h"
#include "QuietPort.h"
#include "tasks/ConversionTask.h"
#include "excel/Excel_Class.h"
#include "platform/automation/Apartment.h"
#include "platform/spreadsheet/Application.h"
#include "platform/spreadsheet/Registration.h"
#include "platform/spreadsheet/io/ChildProcess.h"

namespace {

using namespace bench;

// The kind letter and its tab are written for an empty cell too, so the reader can take the kind
// with Next() and the value with Rest() in every case.
void AppendValue(std::string& line, const spreadsheet::CellValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    line += "s\t";
    cells::AppendEscaped(line, *text);
  } else if (const auto* number = std::get_if<double>(&value)) {
    char digits[40];
    // Seventeen significant digits bring any double back exactly: 0.1 goes out as
    // 0.10000000000000001. The longest such text, with sign and exponent, is 24 characters, so the
    // buffer holds it with its prefix.
    std::snprintf(digits, sizeof digits, "n\t%.17g", *number);
    line += digits;
  } else if (const auto* flag = std::get_if<bool>(&value)) {
    line += *flag ? "b\t1" : "b\t0";
  } else {
    line += "e\t";
  }
}

// The order matters to bench_floor, which reads in one pass: it compares the active index as each
// sheet is added, and looks a format up by id at the first cell that uses it.
void DumpBook(const spreadsheet::Workbook& book, std::FILE* out) {
  std::fprintf(out, "book\t%zu\n", book.ActiveSheet());
  // Id 0 gets no line, because the reader takes 0 in a cell to mean no number format.
  for (size_t id = 1; id < book.NumberFormats().size(); ++id) {
    std::string line = "format\t" + std::to_string(id) + '\t';
    cells::AppendEscaped(line, book.NumberFormats()[id]);
    std::fprintf(out, "%s\n", line.c_str());
  }
  std::string line;
  for (const auto& sheet : book.Sheets()) {
    line = "sheet\t";
    cells::AppendEscaped(line, sheet->Name());
    const auto frozen = sheet->FrozenAt().value_or(spreadsheet::CellRef{0, 0});
    std::fprintf(out, "%s\t%d\t%d\t%d\t%d\n", line.c_str(), frozen.row, frozen.column,
                 sheet->Selection().row, sheet->Selection().column);
    for (const auto& [row, rowCells] : sheet->Rows()) {
      for (const auto& [column, cell] : rowCells) {
        // A bold text "err" in row 4, column 2 with format 1 and colour 3 becomes, tabs shown as
        // spaces: cell 4 2 1 3 1 s err.
        line = "cell\t" + std::to_string(row) + '\t' + std::to_string(column) + '\t' +
               std::to_string(cell.style.numberFormat) + '\t' + std::to_string(cell.style.colorIndex) +
               '\t' + (cell.style.bold ? "1\t" : "0\t");
        AppendValue(line, cell.value);
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), out);
      }
    }
  }
}

// Dumps the result where `pcmac convert` would save it.
class DumpInstead : public GivenFiles {
 public:
  DumpInstead(std::string printout, std::string journal, std::FILE* out)
      : GivenFiles(std::move(printout), std::move(journal)), out_(out) {}

  void TableWritten(const Excel_Class& excel, const TaskResult&) override {
    // The cast is unchecked: it relies on the application object being the embedded engine's.
    auto app = std::static_pointer_cast<spreadsheet::Application>(excel.App.AsObject());
    app->Read([&](const spreadsheet::AppView& view) { DumpBook(*view.ActiveBook(), out_); });
  }

 private:
  // Borrowed: Run opens the file before it creates this object, and closes it after.
  std::FILE* out_;
};

int Run(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: bench_cells PRINTOUT JOURNAL CELLS\n");
    return 2;
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(argv[3], "wb"), std::fclose);
  if (!out) throw std::runtime_error(std::string("cannot create ") + argv[3]);
  QuietPort port;
  DumpInstead steps(argv[1], argv[2], out.get());
  automation::ApartmentScope apartment;
  // The task's report goes beside the dump, as CELLS.AAG, and is removed once the task has
  // succeeded.
  const std::string report = std::string(argv[3]) + ".AAG";
  if (!RunConversionTask(port, steps, report)) return 1;
  std::remove(report.c_str());
  // The deleter drops the result of fclose, so a failure to write the last buffered lines has to
  // be caught here.
  if (std::fflush(out.get()) != 0) throw std::runtime_error(std::string("cannot write ") + argv[3]);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  spreadsheet::io::RunHelperIfAsked(argc, argv);
  spreadsheet::RegisterApplication();
  return bench::ReportingErrors("bench_cells", [&] { return Run(argc, argv); });
}
