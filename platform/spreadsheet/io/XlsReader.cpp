#include "platform/spreadsheet/io/XlsReader.h"

#include <freexl.h>

#include <stdexcept>

#include "platform/spreadsheet/io/CellStream.h"
#include "platform/spreadsheet/io/ChildProcess.h"
#include "platform/spreadsheet/io/ReadFailure.h"

namespace spreadsheet::io {
namespace {

constexpr unsigned kChildSeconds = 60;
constexpr uint64_t kChildMemory = 2ull << 30;

std::string FreexlReason(int code) {
  switch (code) {
    case FREEXL_FILE_NOT_FOUND: return "file not found";
    case FREEXL_INSUFFICIENT_MEMORY: return "out of memory";
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE: return "not an Excel 97-2003 workbook";
    case FREEXL_CFBF_READ_ERROR:
    case FREEXL_CFBF_SEEK_ERROR: return "the file is truncated or unreadable";
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND: return "it holds no Excel workbook stream";
    case FREEXL_INVALID_CHARACTER:
    case FREEXL_UNSUPPORTED_CHARSET: return "text in an unsupported encoding";
    case FREEXL_CRAFTED_FILE: return "the file is damaged or crafted";
    default: return "damaged Excel 97-2003 workbook (FreeXL error " + std::to_string(code) + ")";
  }
}

void Check(int code, const char* step) {
  if (code != FREEXL_OK) throw ReadFailure(FreexlReason(code) + " (" + step + ")");
}

class FreexlHandle {
 public:
  explicit FreexlHandle(const std::string& path) {
    const int code = freexl_open(path.c_str(), &handle_);
    if (code != FREEXL_OK) {
      Close();
      throw ReadFailure(FreexlReason(code));
    }
  }
  ~FreexlHandle() { Close(); }
  FreexlHandle(const FreexlHandle&) = delete;
  FreexlHandle& operator=(const FreexlHandle&) = delete;
  const void* Get() const { return handle_; }

 private:
  void Close() {
    if (handle_) freexl_close(handle_);
    handle_ = nullptr;
  }
  const void* handle_ = nullptr;
};

CellValue ReadCellValue(const FreeXL_CellValue& cell) {
  switch (cell.type) {
    case FREEXL_CELL_INT: return static_cast<double>(cell.value.int_value);
    case FREEXL_CELL_DOUBLE: return cell.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
      return cell.value.text_value ? CellValue(std::string(cell.value.text_value)) : CellValue();
    default: return {};
  }
}

// Raised in the child when the parent stopped listening.
struct ParentGone {};

void Send(bool delivered) {
  if (!delivered) throw ParentGone{};
}

void SendSheet(const void* xls, unsigned short index, CellStreamWriter& out) {
  Check(freexl_select_active_worksheet(xls, index), "selecting a sheet");
  unsigned int rows = 0;
  unsigned short columns = 0;
  Check(freexl_worksheet_dimensions(xls, &rows, &columns), "reading sheet dimensions");
  for (unsigned int r = 0; r < rows && r < static_cast<unsigned>(kMaxRows); ++r) {
    for (unsigned short c = 0; c < columns && c < kMaxColumns; ++c) {
      FreeXL_CellValue cell;
      Check(freexl_get_cell_value(xls, r, c, &cell), "reading a cell");
      const CellValue value = ReadCellValue(cell);
      if (!std::holds_alternative<std::monostate>(value)) Send(out.AddCell(r + 1, c + 1u, value));
    }
  }
}

void SendWorkbook(const std::string& path, CellStreamWriter& out) {
  const FreexlHandle xls(path);
  unsigned int password = 0, sheets = 0;
  Check(freexl_get_info(xls.Get(), FREEXL_BIFF_PASSWORD, &password), "reading workbook info");
  if (password == FREEXL_BIFF_OBFUSCATED) throw ReadFailure("the workbook is password-protected");
  Check(freexl_get_info(xls.Get(), FREEXL_BIFF_SHEET_COUNT, &sheets), "reading workbook info");
  if (sheets == 0) throw ReadFailure("the workbook has no sheets");
  if (sheets > 0xFFFF) throw ReadFailure("too many sheets");
  for (unsigned int i = 0; i < sheets; ++i) {
    const char* name = nullptr;
    Check(freexl_get_worksheet_name(xls.Get(), static_cast<unsigned short>(i), &name),
          "reading a sheet name");
    Send(out.AddSheet(name ? name : ""));
    SendSheet(xls.Get(), static_cast<unsigned short>(i), out);
  }
}

// Runs in a helper process: FreeXL has memory bugs that crafted files reach.
void HelperProcessMain(const std::vector<std::string>& args, int fd) {
  if (args.size() != 1) throw std::invalid_argument("the xls helper takes one path");
  CellStreamWriter out(fd);
  try {
    SendWorkbook(args.front(), out);
    out.End();
  } catch (const ReadFailure& failure) {
    out.Failure(failure.what());
  } catch (const ParentGone&) {
  }
}

// Runs here: the budget decides how much of the child's output is kept.
// Returns whether the child got to the end.
bool Consume(int fd, Workbook& book, CellBudget& budget, const ReadLimits& limits) {
  CellStreamReader in(fd, limits.maxCellTextBytes);
  Sheet* sheet = nullptr;
  for (;;) {
    CellRecord record = in.Next();
    switch (record.kind) {
      case CellRecord::Sheet:
        if (book.Sheets().size() >= limits.maxSheets)
          throw ReadFailure("more than " + std::to_string(limits.maxSheets) + " sheets");
        sheet = &book.AddSheet(record.text);
        break;
      case CellRecord::Cell:
        if (!sheet) throw ReadFailure("malformed cell stream");
        budget.Store(*sheet, record.row, record.column, std::move(record.value));
        break;
      case CellRecord::Failure: throw ReadFailure(record.text);
      case CellRecord::End: return true;
      case CellRecord::Closed: return false;
    }
  }
}

const HelperRegistration kXlsHelper("xls", HelperProcessMain);

}  // namespace

void ReadXls(const std::string& path, Workbook& book, CellBudget& budget,
             const ReadLimits& limits) {
  bool ended = false;
  const ChildOutcome outcome =
      RunHelper("xls", {path}, [&](int fd) { ended = Consume(fd, book, budget, limits); },
                kChildSeconds, kChildMemory);
  if (!outcome.clean)
    throw ReadFailure("damaged Excel 97-2003 workbook: its reader " + outcome.description);
  if (!ended) throw ReadFailure("damaged Excel 97-2003 workbook: its reader stopped early");
}

}  // namespace spreadsheet::io
