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

std::string workbookPart(ZipArchive& zip, const ReadLimits& limits) {
  for (const Relationship& rel : readRelationships(zip, "", limits.maxPartBytes))
    if (hasType(rel, "officeDocument")) return rel.target;
  if (zip.contains(kDefaultWorkbookPart)) return kDefaultWorkbookPart;
  throw ReadFailure("not an Excel workbook: it has no workbook part");
}

std::vector<std::string> sharedStrings(ZipArchive& zip, const std::vector<Relationship>& rels,
                                       const ReadLimits& limits) {
  for (const Relationship& rel : rels) {
    if (!hasType(rel, "sharedStrings")) continue;
    return readSharedStrings(zip.readEntry(rel.target, limits.maxPartBytes), rel.target);
  }
  return {};
}

// The styles part, when there is one, tells dates from numbers.
DateStyles dateStyles(ZipArchive& zip, const std::vector<Relationship>& rels, pugi::xml_node workbook,
                      const ReadLimits& limits) {
  DateStyles dates;
  const std::string_view date1904 = localAttribute(childElement(workbook, "workbookPr"), "date1904").value();
  dates.date1904 = date1904 == "1" || date1904 == "true";
  for (const Relationship& rel : rels) {
    if (!hasType(rel, "styles")) continue;
    dates.byStyle = readDateStyles(zip.readEntry(rel.target, limits.maxPartBytes), rel.target);
    break;
  }
  return dates;
}

struct WorkbookContext {
  ZipArchive& zip;
  const std::vector<Relationship>& rels;
  const std::vector<std::string>& strings;
  const DateStyles& dates;
  CellBudget& budget;
  const ReadLimits& limits;
};

void readSheet(const WorkbookContext& ctx, pugi::xml_node entry, Sheet& sheet) {
  const std::string id = localAttribute(entry, "id").value();
  const Relationship* rel = findRelationship(ctx.rels, id);
  if (!rel) throw ReadFailure("sheet '" + sheet.name() + "' has no part");
  // Chart and dialog sheets hold no cells.
  if (!hasType(*rel, "worksheet")) return;
  const std::string xml = ctx.zip.readEntry(rel->target, ctx.limits.maxPartBytes);
  readXlsxSheet(xml, rel->target, ctx.strings, ctx.dates, sheet, ctx.budget);
  readSheetCharts(ctx.zip, rel->target, sheet, ctx.limits);
}

// The custom document properties that hold text; others are left out.
void readCustomProperties(ZipArchive& zip, Workbook& book, const ReadLimits& limits) {
  for (const Relationship& rel : readRelationships(zip, "", limits.maxPartBytes)) {
    if (!hasType(rel, "custom-properties") || !zip.contains(rel.target)) continue;
    XmlDocument doc(zip.readEntry(rel.target, limits.maxPartBytes), rel.target);
    for (pugi::xml_node property = doc.root().first_child(); property; property = property.next_sibling()) {
      const pugi::xml_node text = childElement(property, "lpwstr");
      if (isElement(property, "property") && text)
        book.setCustomProperty(property.attribute("name").value(), text.text().get());
    }
  }
}

}  // namespace

bool isXlsxPackage(ZipArchive& zip) {
  return zip.contains("[Content_Types].xml") &&
         (zip.contains("_rels/.rels") || zip.contains(kDefaultWorkbookPart));
}

void readXlsx(ZipArchive& zip, Workbook& book, CellBudget& budget, const ReadLimits& limits) {
  const std::string part = workbookPart(zip, limits);
  XmlDocument doc(zip.readEntry(part, limits.maxPartBytes), part);
  if (!isElement(doc.root(), "workbook")) throw ReadFailure("not an Excel workbook");
  const std::vector<Relationship> rels = readRelationships(zip, part, limits.maxPartBytes);
  const std::vector<std::string> strings = sharedStrings(zip, rels, limits);
  const DateStyles dates = dateStyles(zip, rels, doc.root(), limits);
  const WorkbookContext ctx{zip, rels, strings, dates, budget, limits};
  const pugi::xml_node sheets = childElement(doc.root(), "sheets");
  for (pugi::xml_node entry = sheets.first_child(); entry; entry = entry.next_sibling()) {
    if (!isElement(entry, "sheet")) continue;
    if (book.sheets().size() >= limits.maxSheets)
      throw ReadFailure("more than " + std::to_string(limits.maxSheets) + " sheets");
    readSheet(ctx, entry, book.addSheet(entry.attribute("name").value()));
  }
  if (book.sheets().empty()) throw ReadFailure("the workbook has no sheets");
  readCustomProperties(zip, book, limits);
}

}  // namespace spreadsheet::io
