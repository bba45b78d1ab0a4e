#!/usr/bin/python3
"""Writes the seed corpora under fuzz/corpus/ from the test fixtures and the
samples. Run with the Debian python: /usr/bin/python3 fuzz/make_corpus.py

The seeds are committed; scripts/fuzz grows a working copy of them in
build/fuzz/corpus/ and never writes here.
"""
import os
import shutil
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
IO = os.path.join(ROOT, "tests", "fixtures", "io")
JOURNAL = os.path.join(ROOT, "tests", "fixtures", "journal")
SAMPLES = os.path.join(ROOT, "samples")
CORPUS = os.path.join(ROOT, "fuzz", "corpus")


def put(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def read(*path):
    with open(os.path.join(*path), "rb") as f:
        return f.read()


def part(path, name):
    with zipfile.ZipFile(path) as z:
        return z.read(name)


shutil.rmtree(CORPUS, ignore_errors=True)

# The printout: the whole sample (both layouts, a short block, a spoilt row,
# a garbled address), its first blocks with bare LF, and a block whose first
# lines hold two markers, which moves the next block back.
sample = read(SAMPLES, "printout.txt")
put("printout_parser", "sample.txt", sample)
lines = sample.split(b"\r\n")
put("printout_parser", "six-blocks-lf.txt", b"\n".join(lines[:6 * 41 + 1]))
marked = lines[:41 * 2]
marked[1] = b"KELV4  JOB 1  EXEC'D"
marked[2] = b"KELV4  JOB 1  EXEC'D"
put("printout_parser", "two-markers-cr.txt", b"\r".join(marked))

# Csv: Windows-1251 with ';', UTF-8 with a BOM and quoted fields, the same
# as UTF-16 in both byte orders, and tab-separated numbers.
put("csv_reader", "journal-cp1251.csv", read(IO, "journal-cp1251.csv"))
bom = read(IO, "bom-utf8.csv")
put("csv_reader", "bom-utf8.csv", bom)
text = bom.decode("utf-8-sig")
put("csv_reader", "utf16le.csv", b"\xff\xfe" + text.encode("utf-16-le"))
put("csv_reader", "utf16be.csv", b"\xfe\xff" + text.encode("utf-16-be"))
put("csv_reader", "tabs.csv", b"1\t2\t3,5\tx\r\n-4\t+5\t6.25\t\"a\tb\"\n")

# Whole workbook files of every kind.
for name in ("journal.xlsx", "journal.ods", "journal.xls", "openpyxl.xlsx", "journal-cp1251.csv"):
    put("workbook_reader", name, read(IO, name))
put("workbook_reader", "two_rows.xls", read(JOURNAL, "two_rows.xls"))
put("workbook_reader", "sample-journal.xlsx", read(SAMPLES, "journal.xlsx"))

# XML parts, each to be put back into a package by the target.
xlsx = os.path.join(IO, "journal.xlsx")
for name in ("xl/worksheets/sheet1.xml", "xl/sharedStrings.xml", "xl/workbook.xml", "xl/styles.xml"):
    put("workbook_xml", "journal-" + os.path.basename(name), part(xlsx, name))
put("workbook_xml", "openpyxl-sheet1.xml", part(os.path.join(IO, "openpyxl.xlsx"), "xl/worksheets/sheet1.xml"))
put("workbook_xml", "journal-content.xml", part(os.path.join(IO, "journal.ods"), "content.xml"))
