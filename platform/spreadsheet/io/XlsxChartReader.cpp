#include "platform/spreadsheet/io/XlsxChartReader.h"

#include <algorithm>
#include <charconv>

#include "platform/spreadsheet/io/OoxmlPackage.h"
#include "platform/spreadsheet/io/ReadFailure.h"
#include "platform/spreadsheet/io/SafeXml.h"

namespace spreadsheet::io {

namespace {

// English Metric Units per pixel.
constexpr int64_t kEmuPerPixel = 9525;
// More charts than a sheet could show are a damaged or hostile file.
constexpr size_t kMaxCharts = 1000;

int64_t number(std::string_view text) {
  int64_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The cell references a series part holds in <c:f>, under `element`.
std::optional<SheetRange> reference(pugi::xml_node element) {
  for (pugi::xml_node node = element.first_child(); node; node = node.next_sibling()) {
    if (isElement(node, "f")) return parseSheetRange(node.text().get());
    if (std::optional<SheetRange> inside = reference(node)) return inside;
  }
  return std::nullopt;
}

ChartSeries seriesOf(pugi::xml_node ser) {
  ChartSeries series;
  const pugi::xml_node name = childElement(childElement(ser, "tx"), "v");
  if (name) series.name = name.text().get();
  series.categories = reference(childElement(ser, "cat"));
  series.values = reference(childElement(ser, "val"));
  return series;
}

BlanksAs blanksOf(pugi::xml_node chart) {
  const std::string_view shown = localAttribute(childElement(chart, "dispBlanksAs"), "val").value();
  if (shown == "zero") return BlanksAs::Zero;
  if (shown == "span") return BlanksAs::Span;
  return BlanksAs::Gap;
}

// Whether a series marks its values: a symbol other than "none".
bool marked(pugi::xml_node ser) {
  const pugi::xml_node symbol = childElement(childElement(ser, "marker"), "symbol");
  return symbol && std::string_view(localAttribute(symbol, "val").value()) != "none";
}

// The chart part's line chart; nullopt for a chart of another kind.
std::optional<LineChart> readChart(ZipArchive& zip, const std::string& part, const ReadLimits& limits) {
  XmlDocument doc(zip.readEntry(part, limits.maxPartBytes), part);
  const pugi::xml_node chart = childElement(doc.root(), "chart");
  const pugi::xml_node line = childElement(childElement(chart, "plotArea"), "lineChart");
  if (!line) return std::nullopt;
  LineChart read;
  bool everyMarked = true;
  for (pugi::xml_node ser = line.first_child(); ser; ser = ser.next_sibling())
    if (isElement(ser, "ser")) {
      read.series.push_back(seriesOf(ser));
      everyMarked = everyMarked && marked(ser);
    }
  read.markers = everyMarked && !read.series.empty();
  read.blanks = blanksOf(chart);
  return read;
}

// The chart relationship id of an anchor's graphic frame; "" when none.
std::string chartId(pugi::xml_node node) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (isElement(child, "chart")) return localAttribute(child, "id").value();
    if (std::string id = chartId(child); !id.empty()) return id;
  }
  return {};
}

text::A1Cell anchorCell(pugi::xml_node anchor) {
  const pugi::xml_node from = childElement(anchor, "from");
  const int64_t column = number(childElement(from, "col").text().get());
  const int64_t row = number(childElement(from, "row").text().get());
  return {static_cast<int32_t>(std::clamp<int64_t>(row + 1, 1, kMaxRows)),
          static_cast<int32_t>(std::clamp<int64_t>(column + 1, 1, kMaxColumns))};
}

// Cells of the standard size, in pixels, as the writer lays a chart over them.
constexpr int64_t kColumnPixels = 64, kRowPixels = 20;

int64_t pixelsBetween(pugi::xml_node from, pugi::xml_node to, const char* place, const char* offset,
                      int64_t cellPixels) {
  const int64_t cells = number(childElement(to, place).text().get()) - number(childElement(from, place).text().get());
  const int64_t emus = number(childElement(to, offset).text().get()) - number(childElement(from, offset).text().get());
  return cells * cellPixels + emus / kEmuPerPixel;
}

// The frame's extent when it gives one; else the span of its corners' cells.
void readSize(pugi::xml_node anchor, LineChart& chart) {
  const pugi::xml_node extent = childElement(childElement(childElement(anchor, "graphicFrame"), "xfrm"), "ext");
  int64_t width = number(localAttribute(extent, "cx").value()) / kEmuPerPixel;
  int64_t height = number(localAttribute(extent, "cy").value()) / kEmuPerPixel;
  const pugi::xml_node from = childElement(anchor, "from"), to = childElement(anchor, "to");
  if (width <= 0 || height <= 0) {
    width = pixelsBetween(from, to, "col", "colOff", kColumnPixels);
    height = pixelsBetween(from, to, "row", "rowOff", kRowPixels);
  }
  if (width > 0 && height > 0 && width < (1 << 20) && height < (1 << 20)) {
    chart.width = static_cast<int32_t>(width);
    chart.height = static_cast<int32_t>(height);
  }
}

void readDrawing(ZipArchive& zip, const std::string& part, Sheet& sheet, const ReadLimits& limits) {
  const std::vector<Relationship> rels = readRelationships(zip, part, limits.maxPartBytes);
  XmlDocument doc(zip.readEntry(part, limits.maxPartBytes), part);
  for (pugi::xml_node anchor = doc.root().first_child(); anchor; anchor = anchor.next_sibling()) {
    const Relationship* rel = findRelationship(rels, chartId(anchor));
    if (!rel || !hasType(*rel, "chart") || !zip.contains(rel->target)) continue;
    if (sheet.charts().size() >= kMaxCharts) throw ReadFailure("more than " + std::to_string(kMaxCharts) + " charts");
    std::optional<LineChart> chart = readChart(zip, rel->target, limits);
    if (!chart) continue;
    chart->anchor = anchorCell(anchor);
    readSize(anchor, *chart);
    sheet.addChart(std::move(*chart));
  }
}

}  // namespace

void readSheetCharts(ZipArchive& zip, const std::string& sheetPart, Sheet& sheet, const ReadLimits& limits) {
  for (const Relationship& rel : readRelationships(zip, sheetPart, limits.maxPartBytes))
    if (hasType(rel, "drawing") && zip.contains(rel.target)) readDrawing(zip, rel.target, sheet, limits);
}

}  // namespace spreadsheet::io
