"""Opens every .dbf of a folder with dbfread (an independent dBASE reader) and prints
"<table> <rows>" for each; fails on the first table it cannot read."""
import pathlib
import sys

from dbfread import DBF

folder = pathlib.Path(sys.argv[1])
for path in sorted(folder.glob("*.dbf")):
    table = DBF(str(path), encoding="cp1252", char_decode_errors="strict")
    rows = list(table)
    print(path.stem, len(rows))
    for row in rows:
        for name, value in row.items():
            print(" ", name.lower(), value)
