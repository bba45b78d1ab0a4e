"""Prints what openpyxl reads from an xlsx file, one fact per line, so that
C++ tests can compare it with what they saved.

Lines (fields separated by tabs, texts escaped with backslashes):
  styles <count of distinct cell formats>
  active <title of the active sheet, or - when none is>
  sheet <title> <freeze_panes or -> <active cell or -> <tabSelected 0/1>
        <autoFilter reference or -> <column widths set, "A=12 C=40", or ->

A column's width is given in whole characters, as it was set: the file adds
the cell's padding to it.
  cell <title> <coordinate> <row> <column> <type> <has value 0/1> <value or ->
       <number_format> <bold 0/1> <font rgb or -> <font palette index>

A value is the text itself, or Python's repr for anything else. The palette
index is that of Excel's standard palette: 0 for the automatic (or theme)
colour, 3 for red; -1 for any other colour.
"""
import sys

import openpyxl


def escape(text):
    return (str(text).replace("\\", "\\\\").replace("\t", "\\t")
            .replace("\n", "\\n").replace("\r", "\\r"))


def font_rgb(cell):
    color = cell.font.color
    if color is None or color.type != "rgb":
        return "-"
    return color.rgb


def palette_index(cell):
    color = cell.font.color
    if color is None or color.type == "theme" or (color.type == "auto" and color.auto):
        return 0
    if color.type == "indexed":
        return color.indexed
    if color.type == "rgb":
        return 3 if color.rgb.upper() in ("FFFF0000", "00FF0000") else -1
    return -1


def active_cell(sheet):
    selections = sheet.sheet_view.selection
    if not selections or not selections[-1].activeCell:
        return "-"
    return selections[-1].activeCell


def widths(sheet):
    found = []
    for dimension in sheet.column_dimensions.values():
        if not dimension.customWidth or dimension.min is None:
            continue
        for column in range(dimension.min, dimension.max + 1):
            found.append((column, "%s=%d" % (openpyxl.utils.get_column_letter(column), int(dimension.width))))
    return " ".join(text for _, text in sorted(found)) or "-"


def cell_line(sheet, cell):
    if cell.value is None:
        value = "-"
    elif cell.data_type == "s":
        value = escape(cell.value)
    else:
        value = escape(repr(cell.value))
    return "\t".join(["cell", escape(sheet.title), cell.coordinate, str(cell.row), str(cell.column),
                      cell.data_type, "0" if cell.value is None else "1", value,
                      escape(cell.number_format), "1" if cell.font.b else "0", font_rgb(cell),
                      str(palette_index(cell))])


def main(path):
    book = openpyxl.load_workbook(path)
    active = book.active
    lines = ["styles\t%d" % len(book._cell_styles),
             "active\t" + (escape(active.title) if active is not None else "-")]
    for sheet in book.worksheets:
        lines.append("\t".join(["sheet", escape(sheet.title), sheet.freeze_panes or "-",
                                active_cell(sheet),
                                "1" if sheet.sheet_view.tabSelected else "0",
                                sheet.auto_filter.ref or "-", widths(sheet)]))
        # The stored cells only: iterating rows would walk the whole used rectangle.
        for _, cell in sorted(sheet._cells.items()):
            lines.append(cell_line(sheet, cell))
    sys.stdout.buffer.write(("\n".join(lines) + "\n").encode("utf-8"))


if __name__ == "__main__":
    main(sys.argv[1])
