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

int64_t Number(std::string_view text) {
  int64_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The cell references a series part holds in <c:f>, under `element`.
std::optional<SheetRange> Reference(pugi::xml_node element) {
  for (pugi::xml_node node = element.first_child(); node; node = node.next_sibling()) {
    if (IsElement(node, "f")) return ParseSheetRange(node.text().get());
    if (std::optional<SheetRange> inside = Reference(node)) return inside;
  }
  return std::nullopt;
}

ChartSeries SeriesOf(pugi::xml_node ser) {
  ChartSeries series;
  const pugi::xml_node name = ChildElement(ChildElement(ser, "tx"), "v");
  if (name) series.name = name.text().get();
  series.categories = Reference(ChildElement(ser, "cat"));
  series.values = Reference(ChildElement(ser, "val"));
  return series;
}

BlanksAs BlanksOf(pugi::xml_node chart) {
  const std::string_view shown = LocalAttribute(ChildElement(chart, "dispBlanksAs"), "val").value();
  if (shown == "zero") return BlanksAs::Zero;
  if (shown == "span") return BlanksAs::Span;
  return BlanksAs::Gap;
}

// Whether a series marks its values: a symbol other than "none".
bool Marked(pugi::xml_node ser) {
  const pugi::xml_node symbol = ChildElement(ChildElement(ser, "marker"), "symbol");
  return symbol && std::string_view(LocalAttribute(symbol, "val").value()) != "none";
}

// The chart part's line chart; nullopt for a chart of another kind.
std::optional<LineChart> ReadChart(ZipArchive& zip, const std::string& part, const ReadLimits& limits) {
  XmlDocument doc(zip.ReadEntry(part, limits.maxPartBytes), part);
  const pugi::xml_node chart = ChildElement(doc.Root(), "chart");
  const pugi::xml_node line = ChildElement(ChildElement(chart, "plotArea"), "lineChart");
  if (!line) return std::nullopt;
  LineChart read;
  bool everyMarked = true;
  for (pugi::xml_node ser = line.first_child(); ser; ser = ser.next_sibling())
    if (IsElement(ser, "ser")) {
      read.series.push_back(SeriesOf(ser));
      everyMarked = everyMarked && Marked(ser);
    }
  read.markers = everyMarked && !read.series.empty();
  read.blanks = BlanksOf(chart);
  return read;
}

// The chart relationship id of an anchor's graphic frame; "" when none.
std::string ChartId(pugi::xml_node node) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (IsElement(child, "chart")) return LocalAttribute(child, "id").value();
    if (std::string id = ChartId(child); !id.empty()) return id;
  }
  return {};
}

text::A1Cell AnchorCell(pugi::xml_node anchor) {
  const pugi::xml_node from = ChildElement(anchor, "from");
  const int64_t column = Number(ChildElement(from, "col").text().get());
  const int64_t row = Number(ChildElement(from, "row").text().get());
  return {static_cast<int32_t>(std::clamp<int64_t>(row + 1, 1, kMaxRows)),
          static_cast<int32_t>(std::clamp<int64_t>(column + 1, 1, kMaxColumns))};
}

// Cells of the standard size, in pixels, as the writer lays a chart over them.
constexpr int64_t kColumnPixels = 64, kRowPixels = 20;

int64_t PixelsBetween(pugi::xml_node from, pugi::xml_node to, const char* place, const char* offset,
                      int64_t cellPixels) {
  const int64_t cells = Number(ChildElement(to, place).text().get()) - Number(ChildElement(from, place).text().get());
  const int64_t emus = Number(ChildElement(to, offset).text().get()) - Number(ChildElement(from, offset).text().get());
  return cells * cellPixels + emus / kEmuPerPixel;
}

// The frame's extent when it gives one; else the span of its corners' cells.
void ReadSize(pugi::xml_node anchor, LineChart& chart) {
  const pugi::xml_node extent = ChildElement(ChildElement(ChildElement(anchor, "graphicFrame"), "xfrm"), "ext");
  int64_t width = Number(LocalAttribute(extent, "cx").value()) / kEmuPerPixel;
  int64_t height = Number(LocalAttribute(extent, "cy").value()) / kEmuPerPixel;
  const pugi::xml_node from = ChildElement(anchor, "from"), to = ChildElement(anchor, "to");
  if (width <= 0 || height <= 0) {
    width = PixelsBetween(from, to, "col", "colOff", kColumnPixels);
    height = PixelsBetween(from, to, "row", "rowOff", kRowPixels);
  }
  if (width > 0 && height > 0 && width < (1 << 20) && height < (1 << 20)) {
    chart.width = static_cast<int32_t>(width);
    chart.height = static_cast<int32_t>(height);
  }
}

void ReadDrawing(ZipArchive& zip, const std::string& part, Sheet& sheet, const ReadLimits& limits) {
  const std::vector<Relationship> rels = ReadRelationships(zip, part, limits.maxPartBytes);
  XmlDocument doc(zip.ReadEntry(part, limits.maxPartBytes), part);
  for (pugi::xml_node anchor = doc.Root().first_child(); anchor; anchor = anchor.next_sibling()) {
    const Relationship* rel = FindRelationship(rels, ChartId(anchor));
    if (!rel || !HasType(*rel, "chart") || !zip.Contains(rel->target)) continue;
    if (sheet.GetCharts().size() >= kMaxCharts) throw ReadFailure("more than " + std::to_string(kMaxCharts) + " charts");
    std::optional<LineChart> chart = ReadChart(zip, rel->target, limits);
    if (!chart) continue;
    chart->anchor = AnchorCell(anchor);
    ReadSize(anchor, *chart);
    sheet.AddChart(std::move(*chart));
  }
}

}  // namespace

void ReadSheetCharts(ZipArchive& zip, const std::string& sheetPart, Sheet& sheet, const ReadLimits& limits) {
  for (const Relationship& rel : ReadRelationships(zip, sheetPart, limits.maxPartBytes))
    if (HasType(rel, "drawing") && zip.Contains(rel.target)) ReadDrawing(zip, rel.target, sheet, limits);
}

}  // namespace spreadsheet::io
