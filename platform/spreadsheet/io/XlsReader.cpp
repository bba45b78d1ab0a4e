#include "platform/spreadsheet/io/XlsReader.h"

#include <freexl.h>

#include "platform/spreadsheet/io/ReadFailure.h"

namespace spreadsheet::io {
namespace {

std::string freexlReason(int code) {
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

void check(int code, const char* step) {
  if (code != FREEXL_OK) throw ReadFailure(freexlReason(code) + " (" + step + ")");
}

class FreexlHandle {
 public:
  explicit FreexlHandle(const std::string& path) {
    const int code = freexl_open(path.c_str(), &handle_);
    if (code != FREEXL_OK) {
      close();
      throw ReadFailure(freexlReason(code));
    }
  }
  ~FreexlHandle() { close(); }
  FreexlHandle(const FreexlHandle&) = delete;
  FreexlHandle& operator=(const FreexlHandle&) = delete;
  const void* get() const { return handle_; }

 private:
  void close() {
    if (handle_) freexl_close(handle_);
    handle_ = nullptr;
  }
  const void* handle_ = nullptr;
};

CellValue cellValue(const FreeXL_CellValue& cell) {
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

void readSheet(const void* xls, unsigned short index, Sheet& sheet, CellBudget& budget) {
  check(freexl_select_active_worksheet(xls, index), "selecting a sheet");
  unsigned int rows = 0;
  unsigned short columns = 0;
  check(freexl_worksheet_dimensions(xls, &rows, &columns), "reading sheet dimensions");
  if (rows > static_cast<unsigned>(kMaxRows) || columns > kMaxColumns)
    throw ReadFailure("sheet '" + sheet.name() + "' is larger than a sheet can be");
  for (unsigned int r = 0; r < rows; ++r) {
    for (unsigned short c = 0; c < columns; ++c) {
      FreeXL_CellValue cell;
      check(freexl_get_cell_value(xls, r, c, &cell), "reading a cell");
      budget.store(sheet, static_cast<int64_t>(r) + 1, static_cast<int64_t>(c) + 1,
                   cellValue(cell));
    }
  }
}

}  // namespace

void readXls(const std::string& path, Workbook& book, CellBudget& budget) {
  const FreexlHandle xls(path);
  unsigned int password = 0, sheets = 0;
  check(freexl_get_info(xls.get(), FREEXL_BIFF_PASSWORD, &password), "reading workbook info");
  if (password == FREEXL_BIFF_OBFUSCATED) throw ReadFailure("the workbook is password-protected");
  check(freexl_get_info(xls.get(), FREEXL_BIFF_SHEET_COUNT, &sheets), "reading workbook info");
  if (sheets == 0) throw ReadFailure("the workbook has no sheets");
  if (sheets > 0xFFFF) throw ReadFailure("too many sheets");
  for (unsigned int i = 0; i < sheets; ++i) {
    const char* name = nullptr;
    check(freexl_get_worksheet_name(xls.get(), static_cast<unsigned short>(i), &name),
          "reading a sheet name");
    Sheet& sheet = book.addSheet(name ? name : "");
    readSheet(xls.get(), static_cast<unsigned short>(i), sheet, budget);
  }
}

}  // namespace spreadsheet::io
