"""Prints the line charts of an xlsx file as its parts hold them, one fact
per line, so that C++ tests can compare them with what they drew.

Lines (fields separated by tabs, texts escaped with backslashes):
  chart <part name> <sheet title> <anchor cell> <chart kinds> <dispBlanksAs>
        <marks: "every value" when each series marks its values, else "none">
  series <name or -> <categories reference or -> <values reference or ->

Categories that the file types as numbers (numRef) carry " as numbers" after
their reference: a spreadsheet program then numbers the axis instead of
showing the titles.

Charts come sheet by sheet, each sheet's in its drawing's order. A chart
without dispBlanksAs shows blanks as gaps, and is printed so.
"""
import posixpath
import sys
import zipfile
import xml.etree.ElementTree as ET

NS = {
    "main": "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
    "c": "http://schemas.openxmlformats.org/drawingml/2006/chart",
    "xdr": "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing",
    "pr": "http://schemas.openxmlformats.org/package/2006/relationships",
}
R_ID = "{http://schemas.openxmlformats.org/officeDocument/2006/relationships}id"


def escape(text):
    return (str(text).replace("\\", "\\\\").replace("\t", "\\t")
            .replace("\n", "\\n").replace("\r", "\\r"))


def line(*fields):
    print("\t".join(escape(f) for f in fields))


def rels(package, part):
    folder, name = posixpath.split(part)
    path = posixpath.join(folder, "_rels", name + ".rels")
    if path not in package.namelist():
        return {}
    root = ET.fromstring(package.read(path))
    return {r.get("Id"): posixpath.normpath(posixpath.join(folder, r.get("Target")))
            for r in root.findall("pr:Relationship", NS)}


def column_letters(index):
    letters = ""
    index += 1
    while index:
        index, rest = divmod(index - 1, 26)
        letters = chr(65 + rest) + letters
    return letters


def text_of(element, path):
    found = element.find(path, NS)
    return found.text if found is not None and found.text is not None else "-"


def chart_lines(package, part, title, anchor):
    root = ET.fromstring(package.read(part))
    plot = root.find("c:chart/c:plotArea", NS)
    kinds = ",".join(child.tag.split("}")[1] for child in plot if child.tag.endswith("Chart"))
    blanks = root.find("c:chart/c:dispBlanksAs", NS)
    all_series = list(plot.iter("{%s}ser" % NS["c"]))
    marked = [s.find("c:marker/c:symbol", NS) for s in all_series]
    marks = "every value" if all_series and all(m is not None and m.get("val") != "none" for m in marked) else "none"
    line("chart", part, title, anchor, kinds, blanks.get("val") if blanks is not None else "gap", marks)
    for series in all_series:
        name = series.find("c:tx", NS)
        name = "-" if name is None else (text_of(name, "c:v") if name.find("c:v", NS) is not None
                                         else "=" + text_of(name, ".//c:f"))
        categories = text_of(series, "c:cat//c:f")
        if series.find("c:cat/c:numRef", NS) is not None:
            categories += " as numbers"
        line("series", name, categories, text_of(series, "c:val//c:f"))


def main(path):
    with zipfile.ZipFile(path) as package:
        book = ET.fromstring(package.read("xl/workbook.xml"))
        book_rels = rels(package, "xl/workbook.xml")
        for sheet in book.findall("main:sheets/main:sheet", NS):
            part = book_rels[sheet.get(R_ID)]
            drawing = ET.fromstring(package.read(part)).find("main:drawing", NS)
            if drawing is None:
                continue
            drawing_part = rels(package, part)[drawing.get(R_ID)]
            drawing_rels = rels(package, drawing_part)
            for frame in ET.fromstring(package.read(drawing_part)):
                start = frame.find("xdr:from", NS)
                anchor = column_letters(int(start.find("xdr:col", NS).text)) + str(int(start.find("xdr:row", NS).text) + 1)
                for chart in frame.iter("{%s}chart" % NS["c"]):
                    chart_lines(package, drawing_rels[chart.get(R_ID)], sheet.get("name"), anchor)


if __name__ == "__main__":
    main(sys.argv[1])
