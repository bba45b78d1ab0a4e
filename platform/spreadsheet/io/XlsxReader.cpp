/*
 * Follows relationships from the package root to the workbook part, and from there to the shared
 * strings, the styles and the worksheets. Strings and date styles are loaded before the sheets
 * because cells refer to both by index. Each sheet entry first becomes a Sheet in the book and is
 * then filled with its cells and charts, all drawing on the one CellBudget. A failure throws
 * partway and takes nothing back, so the book keeps the sheets added so far.
 */
#include "platform/spreadsheet/io/XlsxReader.h"

#include "platform/spreadsheet/io/OoxmlPackage.h"
#include "platform/spreadsheet/io/XlsxChartReader.h"
#include "platform/spreadsheet/io/ReadFailure.h"
#include "platform/spreadsheet/io/SafeXml.h"
#include "platform/spreadsheet/io/XlsxSheet.h"
#include "platform/spreadsheet/io/XlsxStyles.h"
#include "platform/spreadsheet/io/XlsxText.h"

namespace spreadsheet::io {
namespace {

constexpr const char* kDefaultWorkbookPart = "xl/workbook.xml";

// The first officeDocument relationship decides, without a look at whether its target exists; the
// usual path is tried only when no relationship has that type.
std::string WorkbookPart(ZipArchive& zip, const ReadLimits& limits) {
  for (const Relationship& rel : ReadRelationships(zip, "", limits.maxPartBytes))
    if (HasType(rel, "officeDocument")) return rel.target;
  if (zip.Contains(kDefaultWorkbookPart)) return kDefaultWorkbookPart;
  throw ReadFailure("not an Excel workbook: it has no workbook part");
}

std::vector<std::string> SharedStrings(ZipArchive& zip, const std::vector<Relationship>& rels,
                                       const ReadLimits& limits) {
  // A workbook without this part gets an empty table, which is fine until a cell asks for a string
  // by index.
  for (const Relationship& rel : rels) {
    if (!HasType(rel, "sharedStrings")) continue;
    return ReadSharedStrings(zip.ReadEntry(rel.target, limits.maxPartBytes), rel.target);
  }
  return {};
}

// The styles part, when there is one, tells dates from numbers.
DateStyles WorkbookDateStyles(ZipArchive& zip, const std::vector<Relationship>& rels, pugi::xml_node workbook,
                         const ReadLimits& limits) {
  DateStyles dates;
  const std::string_view date1904 = LocalAttribute(ChildElement(workbook, "workbookPr"), "date1904").value();
  // XML booleans have two spellings; a missing attribute matches neither and leaves the flag
  // false.
  dates.date1904 = date1904 == "1" || date1904 == "true";
  for (const Relationship& rel : rels) {
    if (!HasType(rel, "styles")) continue;
    dates.byStyle = ReadDateStyles(zip.ReadEntry(rel.target, limits.maxPartBytes), rel.target);
    break;
  }
  return dates;
}

// Holds only references, mostly to locals of ReadXlsx, so it must not outlive that call.
struct WorkbookContext {
  ZipArchive& zip;
  const std::vector<Relationship>& rels;
  const std::vector<std::string>& strings;
  const DateStyles& dates;
  CellBudget& budget;
  const ReadLimits& limits;
};

void ReadSheet(const WorkbookContext& ctx, pugi::xml_node entry, Sheet& sheet) {
  // Workbooks write this attribute with a namespace prefix, usually as r:id, so a plain
  // attribute("id") would not find it.
  const std::string id = LocalAttribute(entry, "id").value();
  const Relationship* rel = FindRelationship(ctx.rels, id);
  if (!rel) throw ReadFailure("sheet '" + sheet.Name() + "' has no part");
  // Chart and dialog sheets hold no cells.
  if (!HasType(*rel, "worksheet")) return;
  // The scanner works on views into this text, so it has to stay alive until ReadXlsxSheet
  // returns.
  const std::string xml = ctx.zip.ReadEntry(rel->target, ctx.limits.maxPartBytes);
  ReadXlsxSheet(xml, rel->target, ctx.strings, ctx.dates, sheet, ctx.budget);
  ReadSheetCharts(ctx.zip, rel->target, sheet, ctx.limits);
}

// The custom document properties that hold text; others are left out.
void ReadCustomProperties(ZipArchive& zip, Workbook& book, const ReadLimits& limits) {
  for (const Relationship& rel : ReadRelationships(zip, "", limits.maxPartBytes)) {
    // The properties are optional, so a relationship to an absent part is passed over instead of
    // failing the whole read.
    if (!HasType(rel, "custom-properties") || !zip.Contains(rel.target)) continue;
    XmlDocument doc(zip.ReadEntry(rel.target, limits.maxPartBytes), rel.target);
    for (pugi::xml_node property = doc.Root().first_child(); property; property = property.next_sibling()) {
      // A property wraps its value in an element named for its type: lpwstr is kept, while a
      // number in i4 finds no match here.
      const pugi::xml_node text = ChildElement(property, "lpwstr");
      if (IsElement(property, "property") && text)
        book.SetCustomProperty(property.attribute("name").value(), text.text().get());
    }
  }
}

}  // namespace

// Looks at entry names only and opens no part, so other OOXML packages can pass too; ReadXlsx
// settles it by the root element.
bool IsXlsxPackage(ZipArchive& zip) {
  return zip.Contains("[Content_Types].xml") &&
         (zip.Contains("_rels/.rels") || zip.Contains(kDefaultWorkbookPart));
}

void ReadXlsx(ZipArchive& zip, Workbook& book, CellBudget& budget, const ReadLimits& limits) {
  const std::string part = WorkbookPart(zip, limits);
  XmlDocument doc(zip.ReadEntry(part, limits.maxPartBytes), part);
  if (!IsElement(doc.Root(), "workbook")) throw ReadFailure("not an Excel workbook");
  const std::vector<Relationship> rels = ReadRelationships(zip, part, limits.maxPartBytes);
  const std::vector<std::string> strings = SharedStrings(zip, rels, limits);
  const DateStyles dates = WorkbookDateStyles(zip, rels, doc.Root(), limits);
  const WorkbookContext ctx{zip, rels, strings, dates, budget, limits};
  const pugi::xml_node sheets = ChildElement(doc.Root(), "sheets");
  for (pugi::xml_node entry = sheets.first_child(); entry; entry = entry.next_sibling()) {
    if (!IsElement(entry, "sheet")) continue;
    // Tested before the sheet is added: with a limit of 3, the third entry passes at size 2 and
    // the fourth throws at size 3.
    if (book.Sheets().size() >= limits.maxSheets)
      throw ReadFailure("more than " + std::to_string(limits.maxSheets) + " sheets");
    ReadSheet(ctx, entry, book.AddSheet(entry.attribute("name").value()));
  }
  // Also reached when the sheets element is missing, as the loop over a null node runs zero times.
  if (book.Sheets().empty()) throw ReadFailure("the workbook has no sheets");
  ReadCustomProperties(zip, book, limits);
}

}  // namespace spreadsheet::io
