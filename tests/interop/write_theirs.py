"""A dBASE III table written by python3-dbf, an independent writer, must open in ours with the
same values. Usage: write_theirs.py INTEROP_CHECK (the program that reads and checks it)."""

import datetime
import json
import os
import subprocess
import sys
import tempfile
from decimal import Decimal

import dbf

# Must match the row type `theirs` of interop_check.cpp.
FIELDS = [('code', 'C', 20, 0), ('libelle', 'C', 60, 0), ('qte', 'N', 4, 0),
          ('prix', 'N', 12, 2), ('solde', 'N', 14, 2), ('num', 'N', 10, 0), ('jour', 'D', 8, 0)]

# None is a blank field. python3-dbf refuses a negative that fills a field with decimals unless
# its decimals are zero (it measures the integer part by floor()), hence -9999999999.00.
ROWS = [
    ('Chèque', 'N° 12 – œuvre, « 5 € » été, ÿ', 9999, Decimal('999999999.99'),
     Decimal('-9999999999.00'), 9999999999, datetime.date(2026, 3, 5)),
    ('Espèces', 'Reçu Œuf Š ž Ÿ ‰ — ½ ‘’“”', -999, Decimal('-99999999.00'),
     Decimal('-1234.56'), -999999999, None),
    ('', '', 0, Decimal('0'), None, 0, datetime.date(2000, 2, 29)),
    ('X' * 20, 'é' * 60, 1, Decimal('-0.05'), Decimal('99999999999.99'), 1,
     datetime.date(9999, 12, 31)),
]


def field_text(name, kind, width, decimals):
    if kind == 'D':
        return '%s D' % name
    if kind == 'C':
        return '%s C(%d)' % (name, width)
    return '%s N(%d,%d)' % (name, width, decimals)


def as_json(value):
    if value is None or isinstance(value, str):
        return value
    if isinstance(value, datetime.date):
        return value.isoformat()
    return str(value)


def dump(path):
    with open(path, 'rb') as f:
        data = f.read()
    header_length = int.from_bytes(data[8:10], 'little')
    record_length = int.from_bytes(data[10:12], 'little')
    count = int.from_bytes(data[4:8], 'little')
    end = header_length + count * record_length
    print('header:', data[:header_length].hex(' '), file=sys.stderr)
    for at in range(header_length, end, record_length):
        print('record:', data[at:at + record_length], file=sys.stderr)
    print('after the records:', data[end:], file=sys.stderr)


def main():
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, 'theirs.dbf')
        table = dbf.Table(path, '; '.join(field_text(*f) for f in FIELDS), codepage='cp1252',
                          dbf_type='db3')
        table.open(mode=dbf.READ_WRITE)
        for row in ROWS:
            table.append(row)
        table.close()
        expected = {
            'fields': [{'name': n, 'type': k, 'width': w, 'decimals': d} for n, k, w, d in FIELDS],
            'rows': [{f[0]: as_json(v) for f, v in zip(FIELDS, row)} for row in ROWS],
        }
        with open(os.path.join(folder, 'theirs.json'), 'w', encoding='utf-8') as f:
            json.dump(expected, f, ensure_ascii=False)
        result = subprocess.run([sys.argv[1], 'read', folder])
        if result.returncode != 0:
            dump(path)
        return result.returncode


if __name__ == '__main__':
    sys.exit(main())
