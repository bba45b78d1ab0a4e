#pragma once
// The XML of a sheet's rows, byte for byte as libxlsxwriter writes them in
// its constant-memory mode (inline texts), built in pieces of a fixed size
// that are handed on as they fill, so that a sheet never sits whole in memory.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace spreadsheet::io {

// One cell as it is stored: a text already repaired for XML, never empty.
struct StoredXmlCell {
  enum class Kind : uint8_t { Text, Number, Bool, Blank } kind = Kind::Blank;
  std::string_view text;
  double number = 0;
  bool flag = false;
};

class SheetDataXml {
 public:
  static constexpr size_t kPieceBytes = 256 * 1024;

  // `take` gets each full piece, then the rest at Finish().
  explicit SheetDataXml(std::function<void(std::string_view)> take);

  // Cells come in row order, then column order; row and column 1-based;
  // styleIndex 0 is the default look (no style attribute).
  void AddCell(int32_t row, int32_t column, const StoredXmlCell& cell, uint32_t styleIndex);
  // Closes the last row and hands over what is left.
  void Finish();

 private:
  void StartCell(int32_t row, int32_t column, uint32_t styleIndex);
  void AppendText(std::string_view text);
  void Spill();

  std::function<void(std::string_view)> take_;
  std::string piece_;
  int32_t row_ = 0;
};

// libxlsxwriter's _xHHHH_ escapes of control characters, then &, < and >.
void AppendEscapedCellText(std::string& out, std::string_view text);

}  // namespace spreadsheet::io
