#!/usr/bin/env python3
"""The manual pages in the build tree: each has the --columns list and tells
of the desktop program's trend, and no page without the list lies beside
them. Run: manual_pages_test.py BUILD_DIR"""
import pathlib
import sys

build = pathlib.Path(sys.argv[1])
failures = []
for language in ("en", "ru"):
    folder = build / "data" / "man" / language
    page = folder / "pcmac.1"
    if not page.is_file():
        failures.append(f"{page}: missing")
        continue
    text = page.read_text(encoding="utf-8")
    if '.\\" column titles' in text:
        failures.append(f"{page}: the --columns list was not put in")
    for entry in ("\\&2 = AIN", "\\&44 = SLIP"):
        if entry not in text:
            failures.append(f"{page}: no '{entry}' in the --columns list")
    section = next((part for part in text.split("\n.SH ") if part.startswith(("THE DESKTOP", "ОКОННАЯ"))), "")
    if "Тренд по распечаткам" not in section:
        failures.append(f"{page}: the desktop program's section does not tell of the trend")
    for other in folder.iterdir():
        if other.name not in ("pcmac.1", "pcmac.1.gz", "pcmac-desktop.1.gz"):
            failures.append(f"{other}: not a page, yet beside the pages")
for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
