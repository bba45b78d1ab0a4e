#!/usr/bin/python3
"""Writes the two sample inputs of `pcmac convert`:

  journal.xlsx  the cross-connection journal: two title rows, then one row per
                PCM link (LTG first number, LTG second number, PDC link,
                direction);
  printout.txt  the exchange's printout of the command file made from that
                journal: one 41-line block per link, Windows-1251, CR LF.

The printout shows what real ones do: most counters zero, a few faulty links,
blocks of the layout with a DERCO row, a block cut short, a counter row spoilt
by a letter, a garbled address, and two journal links that it lacks.

Run with the Debian python (it has openpyxl): /usr/bin/python3 make_samples.py
"""
import os
import random

import openpyxl

HERE = os.path.dirname(os.path.abspath(__file__))

DIRECTIONS = [
    "АМТС Тверь", "АМТС Тверь", "АМТС Тверь", "Ржев", "Ржев", "Торжок", "Кимры",
    "Бежецк", "Вышний Волочёк", "Вышний Волочёк", "Осташков", "Лихославль",
    "Кашин", "Калязин", "Удомля", "Старица", "Конаково", "Конаково", "Нелидово",
    "Весьегонск", "Красный Холм", "Сонково", "Максатиха", "Спирово", "Кувшиново",
    "Селижарово", "Андреаполь", "Торопец", "Оленино", "Рамешки",
]

# Positions (0-based, journal order) of the links with something special.
MISSING = {9, 21}            # not in the printout at all
DERCO = {4, 5, 17, 26}       # printed in the layout with a DERCO row
SHORT = 12                   # the block lost its last three lines
SPOILT_ROW = 7               # a counter field holds a letter
GARBLED_ADDRESS = 15         # the address line came through damaged
FAULTY = {3, 7, 11, 19, 24}  # links that really had alarms

WIDE = (19, 30, 43, 53)
NARROW = (20, 29, 38, 47)
PAIR = (20, 29)
SLIP = (29,)


def links():
    """(LTG1, LTG2, PDC link, direction) per journal row."""
    rows = []
    for i, direction in enumerate(DIRECTIONS):
        ltg_set = 1 + i // 8
        ltg = 4 + (i % 8) * 3
        rows.append((ltg_set, ltg, i % 4, direction))
    return rows


def place(line, column, text):
    """text written from a 1-based column, the line padded to reach it."""
    line = line.ljust(column - 1)
    return line[:column - 1] + text + line[column - 1 + len(text):]


def row(label, columns, values):
    line = label
    for column, value in zip(columns, values):
        line = place(line, column, "%4s" % value)
    return line


def counters(rng, count, faulty):
    """Mostly zeros; a faulty link has some small counts."""
    values = []
    for _ in range(count):
        if faulty and rng.random() < 0.35:
            values.append(rng.choice([1, 1, 2, 3, 5, 12, 47]))
        elif rng.random() < 0.03:
            values.append(1)
        else:
            values.append(0)
    return values


def frame(ltg1, ltg2, pdc, job):
    lines = [""] * 41
    lines[1] = "EXCHANGE TVER-AMTS1                      24-03-14  10:%02d:%02d" % (job // 60 % 60, job % 60)
    lines[2] = "DISPPCMAC:LTG=%d-%d,PDCLNK=%d;" % (ltg1, ltg2, pdc)
    lines[4] = "KELV4  JOB %4d  EXEC'D" % job
    lines[6] = "PCM LINK ALARM COUNTERS"
    lines[7] = "<DISPPCMAC:LTG=%d-%d,PDCLNK=%d;" % (ltg1, ltg2, pdc)
    lines[9] = place(place(place(place("ALARM", 16, "12-50MS"), 26, "50-100MS"), 37, "100-2000MS"), 50, ">2000MS")
    lines[10] = "-" * 58
    lines[40] = "END JOB %4d" % job
    return lines


def standard_block(link, rng, job, faulty):
    ltg1, ltg2, pdc, _ = link
    b = frame(ltg1, ltg2, pdc, job)
    for offset, label in zip(range(13, 21), ["AIN", "SYN", "SSYN", "D-BIT", "SD-BIT", "SN-BIT",
                                             "INC LOSS", "AIS MULT"]):
        b[offset] = row(label, WIDE, counters(rng, 4, faulty))
    b[22] = "ERROR COUNTERS"
    b[23] = place(place(place(place("", 20, " <10"), 28, "10-32"), 37, "33-36"), 47, " >36")
    b[24] = row("ERCO", NARROW, counters(rng, 4, faulty))
    b[26] = "HDB3 CODE VIOLATIONS"
    b[27] = place(place("", 17, "SECONDS"), 26, "MINUTES")
    b[29] = row("HDB3-5", PAIR, counters(rng, 2, faulty))
    b[30] = row("HDB3-3", PAIR, counters(rng, 2, faulty))
    b[32] = "CAPCTL"
    b[33] = place(place("", 16, "BLOCKING"), 26, "RELEASE")
    b[34] = row("CAPCTL", PAIR, counters(rng, 2, faulty))
    b[37] = place("", 20, "COUNTER VALUE")
    b[38] = row("SLIP", SLIP, counters(rng, 1, faulty))
    return b


def derco_block(link, rng, job, faulty):
    ltg1, ltg2, pdc, _ = link
    b = frame(ltg1, ltg2, pdc, job)
    for offset, label in zip(range(13, 19), ["AIN", "SYN", "DAIS", "DSYN", "INC LOSS", "SN-BIT"]):
        b[offset] = row(label, WIDE, counters(rng, 4, faulty))
    b[20] = "ERROR COUNTERS"
    b[21] = row("ERCO", NARROW, counters(rng, 4, faulty))
    b[22] = row("DERCO", NARROW, counters(rng, 4, faulty))
    b[24] = "HDB3 CODE VIOLATIONS"
    b[25] = place(place("", 17, "SECONDS"), 26, "MINUTES")
    b[26] = row("HDB3-5", PAIR, counters(rng, 2, faulty))
    b[27] = row("HDB3-3", PAIR, counters(rng, 2, faulty))
    b[29] = "CAPCTL"
    b[30] = place(place("", 16, "BLOCKING"), 26, "RELEASE")
    b[31] = row("CAPCTL", PAIR, counters(rng, 2, faulty))
    b[34] = place("", 20, "COUNTER VALUE")
    b[35] = row("SLIP", SLIP, counters(rng, 1, faulty))
    return b


def printout_lines(rows):
    rng = random.Random(1403)
    lines = []
    job = 4711
    for i, link in enumerate(rows):
        if i in MISSING:
            continue
        job += 1
        make = derco_block if i in DERCO else standard_block
        block = make(link, rng, job, i in FAULTY)
        if i == SPOILT_ROW:
            block[14] = place(block[14], 30, "  1O")
        if i == GARBLED_ADDRESS:
            block[7] = block[7].replace("=%d-" % link[0], "=%d?-" % link[0])
        if i == SHORT:
            block = block[:38]
        lines.extend(block)
    lines += ["", "<DECOUTDIV;", "OUTPUT DIVERSION DEACTIVATED", "", "<ENDFILE;", ""]
    return lines


def write_journal(rows, path):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "Журнал"
    sheet.append(["Журнал кроссировок ИКМ-трактов", None, None, "АМТС Тверь, март 2024"])
    sheet.append(["LTG1", "LTG2", "PDC", "Направление"])
    for ltg1, ltg2, pdc, direction in rows:
        sheet.append([ltg1, ltg2, pdc, direction])
    sheet.column_dimensions["D"].width = 24
    book.save(path)


def main():
    rows = links()
    write_journal(rows, os.path.join(HERE, "journal.xlsx"))
    text = "".join(line + "\r\n" for line in printout_lines(rows))
    with open(os.path.join(HERE, "printout.txt"), "wb") as out:
        out.write(text.encode("cp1251"))


if __name__ == "__main__":
    main()
