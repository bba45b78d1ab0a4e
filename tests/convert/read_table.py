"""Prints what openpyxl reads from a statistics workbook, one fact per line
(fields separated by tabs, texts escaped with backslashes):

  sheet <title> <freeze_panes or ->
  cell <row> <column> <text> <number_format> <colour index> <bold 0/1>

The colour index is that of Excel's standard palette: 0 for the automatic
(or theme) colour, 3 for red; -1 for any other colour.
"""
import sys

import openpyxl


def escape(text):
    return (str(text).replace("\\", "\\\\").replace("\t", "\\t")
            .replace("\n", "\\n").replace("\r", "\\r"))


def colour_index(cell):
    color = cell.font.color
    if color is None or color.type == "theme" or (color.type == "auto" and color.auto):
        return 0
    if color.type == "indexed":
        return color.indexed
    if color.type == "rgb":
        return 3 if color.rgb.upper() in ("FFFF0000", "00FF0000") else -1
    return -1


def text_of(cell):
    if cell.value is None:
        return ""
    if cell.data_type == "s":
        return cell.value
    # Anything but text has no place in the table.
    return "#%s %r" % (cell.data_type, cell.value)


def main(path):
    book = openpyxl.load_workbook(path)
    lines = []
    for sheet in book.worksheets:
        lines.append("\t".join(["sheet", escape(sheet.title), sheet.freeze_panes or "-"]))
        # The stored cells only, in order.
        for (row, column), cell in sorted(sheet._cells.items()):
            lines.append("\t".join(["cell", str(row), str(column), escape(text_of(cell)),
                                    escape(cell.number_format), str(colour_index(cell)),
                                    "1" if cell.font.b else "0"]))
    sys.stdout.buffer.write(("\n".join(lines) + "\n").encode("utf-8"))


if __name__ == "__main__":
    main(sys.argv[1])
