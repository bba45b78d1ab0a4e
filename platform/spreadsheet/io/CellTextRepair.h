#pragma once
// Cell texts made fit for an xlsx part before they are written, by whichever
// writer writes them.
#include <string>
#include <string_view>

namespace spreadsheet::io {

// libxlsxwriter copies bytes as they are, and one bad byte makes the whole
// sheet unreadable; such bytes (and U+FFFE, U+FFFF) become U+FFFD instead.
// Returns text itself when it needs no repair, else a view of `repaired`.
std::string_view XmlSafe(std::string_view text, std::string& repaired);

// Readers (Excel among them) turn "_x0041_" in a cell into "A"; libxlsxwriter
// escapes control characters that way but not such text itself. Returns text
// itself when it holds none, else a view of `escaped`.
std::string_view LiteralEscapes(std::string_view text, std::string& escaped);

// The buffers that the two above may need for one cell.
struct TextBuffers {
  std::string repaired, escaped;
};

// Both repairs, in the order the writers apply them.
inline std::string_view RepairedCellText(std::string_view text, TextBuffers& buffers) {
  return LiteralEscapes(XmlSafe(text, buffers.repaired), buffers.escaped);
}

}  // namespace spreadsheet::io
