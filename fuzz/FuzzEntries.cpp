/*
 * Feeds arbitrary bytes to the printout parser and the workbook readers and checks what comes back
 * against rules worked out here independently. The printout entry splits the text itself, predicts
 * the number of records and looks for each counter among the text's fields. The workbook entries
 * save the bytes as a file, or as one part of a zip package, in a scratch folder shared by the
 * whole process, then read the file and recount its cells. An expected refusal ends a check
 * quietly; a broken rule throws Fault, and other exceptions pass through to the caller.
 */
#include "fuzz/FuzzEntries.h"

#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/IntText.h"
#include "model/PrintoutParser.h"
#include "platform/spreadsheet/io/CellBudget.h"
#include "platform/spreadsheet/io/CsvReader.h"
#include "platform/spreadsheet/io/ReadFailure.h"
#include "platform/spreadsheet/io/TextDecoding.h"
#include "platform/spreadsheet/io/WorkbookFileError.h"
#include "platform/spreadsheet/io/WorkbookReader.h"
#include "platform/text/Utf8.h"

namespace fuzz {
namespace {

[[noreturn]] void RaiseFault(const std::string& what) { throw Fault(what); }

// ---------------------------------------------------------------------------
// The printout parser.

constexpr ptrdiff_t kBlockLines = 41;
// 1-based columns where the parser's 4-character fields start.
constexpr int kFieldColumns[] = {19, 20, 29, 30, 38, 43, 47, 53};
// What TryStrToInt can make of four characters: "-999" .. "9999".
constexpr int32_t kFieldMin = -999, kFieldMax = 9999;

// The lines as the parser counts them, found independently of it: the text
// ends at a NUL, CR LF, CR and LF each end a line, a final break adds none.
std::vector<std::string_view> SplitLines(std::string_view text) {
  // The cut comes before the splitting, so line breaks after a NUL add no lines.
  if (const size_t nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
  std::vector<std::string_view> lines;
  size_t begin = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(begin, i - begin));
    // Stepping over the LF of a CR LF pair keeps it from ending a second, empty line: "a\r\nb\n"
    // gives "a" and "b", while "a\n\nb" keeps its empty middle line.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    begin = i + 1;
  }
  // Only text left after the last break makes a line, so empty input gives none.
  if (begin < text.size()) lines.push_back(text.substr(begin));
  return lines;
}

// Which values the fields of some lines hold.
class FieldValues {
 public:
  void AddLine(std::string_view line) {
    for (int column : kFieldColumns) {
      const size_t from = static_cast<size_t>(column - 1);
      int32_t value = 0;
      // The size test must come first, because substr throws when it starts past the end. A line
      // that stops inside a field gives fewer than four characters, and those are still tried.
      if (from < line.size() && TryStrToInt(line.substr(from, 4), value)) {
        if (value < kFieldMin || value > kFieldMax) RaiseFault("a 4-character field read as " + std::to_string(value));
        // Values are shifted by 999 to index the vector: -999 lands at 0, 0 at 999 and 9999 at
        // 10998, the last of its 10999 places.
        seen_[static_cast<size_t>(value - kFieldMin)] = true;
      }
    }
  }
  bool Holds(int32_t value) const {
    // The range test guards the index, since a counter under check may hold any 32-bit value.
    return value >= kFieldMin && value <= kFieldMax && seen_[static_cast<size_t>(value - kFieldMin)];
  }

 private:
  std::vector<bool> seen_ = std::vector<bool>(kFieldMax - kFieldMin + 1);
};

// Whether one of the first `blocks` blocks, each 41 lines from the last,
// holds the two marker lines that restart the next block elsewhere: two in
// its first four lines, or two in lines 4 to 44.
bool AnyBlockRestarts(const std::vector<std::string_view>& lines, ptrdiff_t blocks) {
  for (ptrdiff_t start = 0; start < blocks * kBlockLines; start += kBlockLines) {
    int early = 0, late = 0;
    // The window is 45 lines although blocks are 41 apart, so it also covers the first four lines
    // of the next block. A marker there counts as late for this block and as early for the next
    // one. The test against the line count stops the last window at the end of the text.
    for (ptrdiff_t j = 0; j < 45 && start + j < static_cast<ptrdiff_t>(lines.size()); ++j)
      if (lines[static_cast<size_t>(start + j)].starts_with("KELV4")) ++(j < 4 ? early : late);
    if (early >= 2 || late >= 2) return true;
  }
  return false;
}

// Flattens the nine rows of four and the seven single counters into one list of 43 values, so that
// a rule about all counters is one loop. A counter field added to tApoint goes unchecked until it
// is listed here.
std::vector<int32_t> Counters(const tApoint& p) {
  std::vector<int32_t> all;
  for (const int32_t* row : {p.Ain, p.Syn, p.Ssyn, p.DBit, p.SdBit, p.SnBit, p.IncLoss, p.AisMult, p.Erco})
    all.insert(all.end(), row, row + 4);
  all.insert(all.end(), {p.Hdb35Seconds, p.Hdb35Minutes, p.Hdb33Seconds, p.Hdb33Minutes, p.CapctlBlocking,
                         p.CapctlRelease, p.Slip});
  return all;
}

// Checks one record against the values its lines could have given. The caller chooses the scope of
// fields and dercoSeen: the record's own block when block positions are known, otherwise the whole
// text.
void CheckRecord(const tApoint& p, const FieldValues& fields, bool dercoSeen, const std::string& which) {
  // A failed block must carry nothing but its mark: layout 0 and -1 in each address and counter.
  // The rules further down are for blocks that were read, so this branch returns before them.
  if (p.Direction == "err") {
    if (p.Layout != 0 || p.Ltg1 != -1 || p.Ltg2 != -1 || p.PdcLink != -1)
      RaiseFault(which + ": a failed block with an address or layout");
    for (int32_t v : Counters(p))
      if (v != -1) RaiseFault(which + ": a failed block with counter " + std::to_string(v));
    return;
  }
  if (!p.Direction.empty()) RaiseFault(which + ": direction '" + p.Direction + "' before any journal");
  if (p.Layout != 0 && p.Layout != 1) RaiseFault(which + ": layout " + std::to_string(p.Layout));
  if (p.Layout == 1 && !dercoSeen) RaiseFault(which + ": the DERCO layout without a DERCO line");
  if (p.Layout == 1)
    for (int32_t v : p.SdBit)
      if (v != -1) RaiseFault(which + ": SD-BIT " + std::to_string(v) + " in the DERCO layout");
  // A counter of -1 passes without a field. Other values need only occur in some field in scope,
  // so this finds invented numbers but not a value taken from the wrong column.
  for (int32_t v : Counters(p))
    if (v != -1 && !fields.Holds(v)) RaiseFault(which + ": counter " + std::to_string(v) + " is in no field");
}

// ---------------------------------------------------------------------------
// Workbooks.

// Smaller than the defaults so a legal but huge workbook does not look like a hang.
spreadsheet::ReadLimits FuzzLimits() {
  spreadsheet::ReadLimits limits;
  limits.maxCells = 1'000'000;
  limits.maxTextBytes = 64ull << 20;
  return limits;
}

// What every read workbook must be, whatever file it came from.
void CheckBook(const spreadsheet::Workbook& book, const spreadsheet::ReadLimits& limits) {
  uint64_t cells = 0;
  for (const auto& sheet : book.Sheets()) {
    const std::string where = "sheet '" + sheet->Name() + "'";
    size_t count = 0;
    int32_t lastRow = 0, lastColumn = 0;
    for (const auto& [row, rowCells] : sheet->Rows()) {
      if (row < 1 || row > spreadsheet::kMaxRows) RaiseFault(where + ": row " + std::to_string(row));
      if (rowCells.empty()) RaiseFault(where + ": row " + std::to_string(row) + " kept without cells");
      // Starting at 0 lets the single comparison below reject both a column under 1 and one that
      // does not come after its predecessor.
      int32_t before = 0;
      for (const auto& [column, cell] : rowCells) {
        if (column <= before || column > spreadsheet::kMaxColumns)
          RaiseFault(where + ": column " + std::to_string(column) + " out of order or range");
        if (spreadsheet::io::TextSize(cell.value) > limits.maxCellTextBytes)
          RaiseFault(where + ": a cell past the text limit");
        before = column;
      }
      count += rowCells.size();
      // Takes the row visited last, not the greatest, so the comparison with LastRow also relies
      // on Rows running in ascending order.
      lastRow = row;
      lastColumn = std::max(lastColumn, before);
    }
    if (count != sheet->CellCount() || lastRow != sheet->LastRow() || lastColumn != sheet->LastColumn())
      RaiseFault(where + ": its counts disagree with its cells");
    cells += count;
  }
  // The cell limit covers the workbook as a whole, so it is tested on the sum over its sheets.
  if (cells > limits.maxCells) RaiseFault("more cells than the limit");
}

// A folder for the files of one process, removed when it ends normally.
class ScratchDir {
 public:
  ScratchDir() {
    // mkdtemp writes the chosen name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/pcmac-fuzz-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    path_ = pattern;
  }
  // rmdir removes only an empty folder, so the files made in it must be gone by then; ReadFile
  // unlinks each one it reads.
  ~ScratchDir() { rmdir(path_.c_str()); }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

const ScratchDir& Scratch() {
  // Created on first use and destroyed at normal exit, so all inputs of a run share one folder. An
  // abort skips the destructor.
  static const ScratchDir dir;
  return dir;
}

// Reads the file at path, which is removed afterwards.
void ReadFile(const std::string& path) {
  // A guard object, so that the file goes on each way out: a normal return, a refusal or a thrown
  // Fault. It holds a reference to path, which outlives it.
  struct Remove {
    const std::string& path;
    ~Remove() { unlink(path.c_str()); }
  } remove{path};
  const spreadsheet::ReadLimits limits = FuzzLimits();
  std::unique_ptr<spreadsheet::Workbook> book;
  try {
    book = spreadsheet::ReadWorkbookFile(path, limits);
  } catch (const spreadsheet::WorkbookFileError& error) {
    if (std::string_view(error.what()).find(path) == std::string_view::npos)
      RaiseFault(std::string("a refusal that does not name the file: ") + error.what());
    return;
  }
  CheckBook(*book, limits);
}

using Parts = std::vector<std::pair<std::string, std::string>>;

const char* const kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// A valid package with a date style, a shared string and a cell of each.
Parts XlsxParts() {
  const std::string rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  // Ends inside the open Type attribute; each use supplies the rest of the type, such as
  // "/styles", and the closing quote.
  const std::string rel = "<Relationship Type=\"" + std::string(kRelNs);
  // The parts refer to each other by position and id. The sheet's r:id "a" leads to sheet1.xml;
  // style 1 of the first cell picks the second xf, whose format 164 is the date pattern; the
  // second cell's 0 picks the first shared string, "x". Changing one part alone can break such a
  // link.
  return {{"[Content_Types].xml", "<Types/>"},
          {"_rels/.rels", rels + rel + "/officeDocument\" Id=\"r\" Target=\"xl/workbook.xml\"/></Relationships>"},
          {"xl/workbook.xml", std::string("<workbook xmlns:r=\"") + kRelNs +
                                  "\"><sheets><sheet name=\"S\" r:id=\"a\"/></sheets></workbook>"},
          {"xl/_rels/workbook.xml.rels",
           rels + rel + "/worksheet\" Id=\"a\" Target=\"worksheets/sheet1.xml\"/>" + rel +
               "/sharedStrings\" Id=\"b\" Target=\"sharedStrings.xml\"/>" + rel +
               "/styles\" Id=\"c\" Target=\"styles.xml\"/></Relationships>"},
          {"xl/worksheets/sheet1.xml",
           "<worksheet><sheetData><row><c s=\"1\"><v>45365.5</v></c><c t=\"s\"><v>0</v></c></row></sheetData>"
           "</worksheet>"},
          {"xl/sharedStrings.xml", "<sst><si><t>x</t></si></sst>"},
          {"xl/styles.xml",
           "<styleSheet><numFmts><numFmt numFmtId=\"164\" formatCode=\"dd.mm.yyyy\"/></numFmts>"
           "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>"}};
}

// Stored, not deflated, so that mutations land in the markup.
void WriteZip(const std::string& path, const Parts& parts) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) RaiseFault("cannot create " + path);
  for (const auto& [name, data] : parts) {
    // The last argument, 0, leaves the buffer with the caller. libzip reads it when the archive is
    // closed, so parts must stay alive and unchanged until zip_close returns.
    zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
    const zip_int64_t index = source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      // A source belongs to the archive only once zip_file_add succeeds, so after a failure it is
      // freed here. Freeing a null source does nothing.
      zip_source_free(source);
      zip_discard(archive);
      RaiseFault("cannot add " + name + " to " + path);
    }
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  if (zip_close(archive) != 0) {
    // A failed zip_close leaves the archive open, so it still has to be discarded.
    zip_discard(archive);
    RaiseFault("cannot write " + path);
  }
}

// Works on its own copy of the parts, so one valid package can serve for several variants. A name
// that matches no part leaves the package unchanged.
Parts Replaced(Parts parts, const std::string& name, std::string_view data) {
  for (auto& part : parts)
    if (part.first == name) part.second = data;
  return parts;
}

}  // namespace

void PrintoutParser(std::string_view bytes) {
  sTeck<tApoint> points;
  ParsePrintoutText(bytes, points);

  // Read in pieces, as a file is, the text gives the same records; the piece
  // size comes from the text so that every boundary gets its turn.
  PrintoutLines pieces(ReaderOf(bytes), bytes.empty() ? 1 : 1 + static_cast<unsigned char>(bytes[0]));
  sTeck<tApoint> pieceRecords;
  ParsePrintoutLines(pieces, pieceRecords);
  // The counts are compared before the walk below, which follows both lists but tests only the
  // first for its end.
  if (pieceRecords.Count() != points.Count()) RaiseFault("read in pieces, the text gives another number of records");
  for (const Elem<tApoint>*a = points.Head, *b = pieceRecords.Head; a; a = a->Next, b = b->Next)
    if (!(a->Data == b->Data)) RaiseFault("read in pieces, a record differs");

  const std::vector<std::string_view> lines = SplitLines(bytes);
  const auto total = static_cast<ptrdiff_t>(lines.size());
  bool dercoSeen = false;
  FieldValues everywhere;
  for (std::string_view line : lines) {
    // Gathered over the whole text for the irregular case, where a record can't be tied to
    // particular lines.
    dercoSeen = dercoSeen || line.starts_with("DERCO");
    everywhere.AddLine(line);
  }
  // Blocks start 41 lines apart unless one holds two markers.
  const ptrdiff_t count = points.Count();
  // A block needs more than 41 lines of text to count: 41 lines give 0 blocks, 42 give 1 and 83
  // give 2.
  const ptrdiff_t blocks = total > kBlockLines ? total / kBlockLines : 0;
  const bool regular = !AnyBlockRestarts(lines, blocks);
  if (regular && count != blocks)
    RaiseFault(std::to_string(count) + " records from " + std::to_string(total) + " lines in plain blocks");
  // A restart moves back at most 3 lines, and never to a line read before.
  if (count > (total > kBlockLines ? total - kBlockLines + 4 : 0))
    RaiseFault(std::to_string(count) + " records from " + std::to_string(total) + " lines");

  int i = 0;
  for (const Elem<tApoint>* node = points.Head; node; node = node->Next, ++i) {
    const std::string which = "record " + std::to_string(i);
    if (!regular) {
      CheckRecord(node->Data, everywhere, dercoSeen, which);
      continue;
    }
    // Record i is block i: its numbers come from its own lines.
    FieldValues own;
    // Record 2 owns the lines at indexes 82 to 122, and its layout line is at index 104. These
    // indexes stay within lines because a regular text has already been shown to hold exactly
    // blocks records.
    const ptrdiff_t first = i * kBlockLines;
    for (ptrdiff_t at = first; at < first + kBlockLines; ++at) own.AddLine(lines[static_cast<size_t>(at)]);
    CheckRecord(node->Data, own, lines[static_cast<size_t>(first + 22)].starts_with("DERCO"), which);
  }
}

void CsvReader(std::string_view bytes) {
  const spreadsheet::ReadLimits limits = FuzzLimits();
  spreadsheet::Workbook book("fuzz");
  spreadsheet::io::CellBudget budget(limits);
  try {
    spreadsheet::io::ReadCsv(bytes, "S", book, budget);
  } catch (const spreadsheet::io::ReadFailure&) {
    return;
  }
  if (book.Sheets().size() != 1 || book.Sheets()[0]->Name() != "S") RaiseFault("not the one sheet asked for");
  CheckBook(book, limits);
  // Every cell comes from a non-empty field of the decoded text, every row
  // from a line of it.
  const std::string text = spreadsheet::io::DecodeToUtf8(bytes);
  // The local variable text does not hide the namespace here, since a name before :: is looked up
  // only among namespaces and types.
  if (!text::IsValidUtf8(text)) RaiseFault("the decoded text is not UTF-8");
  size_t breaks = 0;
  // CR and LF are counted separately, so a CR LF pair counts twice and the row bound is loose:
  // "a\r\nb" allows 3 rows for its 2 lines.
  for (char c : text) breaks += c == '\n' || c == '\r';
  const spreadsheet::Sheet& sheet = *book.Sheets()[0];
  if (sheet.CellCount() > text.size()) RaiseFault("more cells than bytes of text");
  if (static_cast<size_t>(sheet.LastRow()) > breaks + 1) RaiseFault("more rows than lines");
  for (const auto& [row, cells] : sheet.Rows())
    for (const auto& [column, cell] : cells) {
      const auto* value = std::get_if<std::string>(&cell.value);
      // get_if gives null for a cell that isn't a string, so the text rules apply to string cells
      // alone.
      if (value && (value->empty() || !text::IsValidUtf8(*value)))
        RaiseFault("cell " + std::to_string(row) + "," + std::to_string(column) + " holds bad text");
    }
}

void WorkbookReader(std::string_view bytes) {
  for (const char* extension : {".xlsx", ".xls", ".ods", ".csv", ""}) {
    const std::string path = Scratch().File(std::string("input") + extension);
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      if (!out.flush()) RaiseFault("cannot write " + path);
    }
    ReadFile(path);
  }
}

void WorkbookXml(std::string_view bytes) {
  const Parts xlsx = XlsxParts();
  // Each package differs from a valid one in a single part, so the reader gets past the other
  // parts to the one under test. In the ods package mimetype comes first, as OpenDocument packages
  // expect, and WriteZip keeps that order.
  const std::pair<const char*, Parts> packages[] = {
      {"sheet.xlsx", Replaced(xlsx, "xl/worksheets/sheet1.xml", bytes)},
      {"strings.xlsx", Replaced(xlsx, "xl/sharedStrings.xml", bytes)},
      {"workbook.xlsx", Replaced(xlsx, "xl/workbook.xml", bytes)},
      {"styles.xlsx", Replaced(xlsx, "xl/styles.xml", bytes)},
      {"content.ods",
       {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", std::string(bytes)}}},
  };
  for (const auto& [name, parts] : packages) {
    const std::string path = Scratch().File(name);
    WriteZip(path, parts);
    ReadFile(path);
  }
}

}  // namespace fuzz
