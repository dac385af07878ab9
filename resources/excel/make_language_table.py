#!/usr/bin/env python3
"""Builds the program's language table from its readable source.

ZENTROK_language.tsv (UTF-8, one row per line, TAB-separated) holds in
column 0 the section name on the row that opens a section and in columns
1 to 12 the texts in English, German, French, Dutch, Italian, Spanish,
Portuguese, Russian, Polish, Czech, Romanian and Chinese (traditional).
A line break inside a text is written as the two characters backslash and n.

The output ZENTROK_language_excel.txt is the same table as UTF-16LE with a
byte-order mark and CR LF line ends, the form the program reads.

Usage: make_language_table.py [source.tsv] [output.txt]
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
COLUMNS = 13
# Sections in file order with the number of text rows below the opening row.
SECTIONS = [
    ("Menu bar", 70),
    ("Show data", 10),
    ("List", 9),
    ("Edit mode", 4),
    ("Edit dialog", 33),
    ("Exit edit mode", 5),
    ("About", 6),
    ("Share Videos", 25),
    ("FAQ", 5),
    ("File Dialog", 7),
    ("Update", 11),
    ("Messages", 62),
    ("Notices", 34),
    ("Calendar", 6),
]


def check(rows):
    errors = []
    counts = []
    for number, cells in enumerate(rows, 1):
        if len(cells) != COLUMNS:
            errors.append(f"line {number}: {len(cells)} cells, expected {COLUMNS}")
        if any("\r" in c for c in cells):
            errors.append(f"line {number}: carriage return inside a cell")
        if cells[0]:
            counts.append([cells[0], 0])
        elif not counts:
            errors.append(f"line {number}: text row before the first section")
        else:
            counts[-1][1] += 1
    if [tuple(c) for c in counts] != SECTIONS:
        errors.append(f"sections and row counts {counts} differ from {SECTIONS}")
    return errors


def main():
    source = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "ZENTROK_language.tsv")
    output = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "ZENTROK_language_excel.txt")
    with open(source, encoding="utf-8", newline="") as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    rows = [line.split("\t") for line in lines]
    errors = check(rows)
    if errors:
        for e in errors:
            print(f"{source}: {e}", file=sys.stderr)
        return 1
    text = "".join("\t".join(cells) + "\r\n" for cells in rows)
    with open(output, "wb") as f:
        f.write(b"\xff\xfe" + text.encode("utf-16-le"))
    print(f"wrote {output}: {len(rows)} rows")
    return 0


if __name__ == "__main__":
    sys.exit(main())
