"""A table we write must read back through dbfread, an independent reader, with the values we
meant. Usage: read_ours.py INTEROP_CHECK (the program that writes the table)."""

import datetime
import decimal
import json
import os
import subprocess
import sys
import tempfile

from dbfread import DBF


def expected_value(kind, decimals, text):
    if text is None:
        return None
    if kind == 'C':
        return text
    if kind == 'N':
        return int(text) if decimals == 0 else decimal.Decimal(text)
    if kind == 'D':
        return datetime.date.fromisoformat(text)
    return datetime.datetime.fromisoformat(text)


def same(kind, decimals, got, want):
    if kind == 'N' and decimals > 0:
        # dbfread gives a float; its shortest form is the stored digits for values this wide
        return isinstance(got, float) and decimal.Decimal(repr(got)) == want
    if kind == 'N':
        return type(got) is int and got == want
    return got == want


def check_with_dbfread(path, encoding, expected):
    problems = []
    table = DBF(path, encoding=encoding, char_decode_errors='strict')
    how = 'dbfread (encoding %s)' % (encoding or 'from the language-driver byte')
    if table.encoding != 'cp1252':
        problems.append('%s: encoding %s for language-driver byte 0x%02x'
                        % (how, table.encoding, table.header.language_driver))
        return problems
    updated = datetime.date.fromisoformat(expected['updated'])
    if table.date != updated:
        problems.append('%s: date of last update %s, expected %s' % (how, table.date, updated))

    fields = expected['fields']
    read = [(f.name.lower(), f.type, f.length, f.decimal_count) for f in table.fields]
    meant = [(f['name'], f['type'], f['width'], f['decimals']) for f in fields]
    if read != meant:
        problems.append('%s: fields %s, expected %s' % (how, read, meant))
        return problems

    records = list(table.records)
    if len(table.deleted) != 0:
        problems.append('%s: %d deleted records' % (how, len(table.deleted)))
    if len(records) != len(expected['rows']):
        problems.append('%s: %d records, expected %d' % (how, len(records), len(expected['rows'])))
        return problems
    for number, (record, row) in enumerate(zip(records, expected['rows']), start=1):
        values = {name.lower(): value for name, value in record.items()}
        for f in fields:
            want = expected_value(f['type'], f['decimals'], row[f['name']])
            got = values[f['name']]
            if not same(f['type'], f['decimals'], got, want):
                problems.append('%s: row %d, field %s: read %r, written %r'
                                % (how, number, f['name'], got, want))
    return problems


def check_layout(path, rows):
    # dbfread stops at the count; other readers go by the file size and the end marker.
    with open(path, 'rb') as f:
        data = f.read()
    header_length = int.from_bytes(data[8:10], 'little')
    record_length = int.from_bytes(data[10:12], 'little')
    problems = []
    if len(data) != header_length + rows * record_length + 1 or data[-1:] != b'\x1a':
        problems.append('file of %d bytes for %d records of %d after a header of %d, last byte %r'
                        % (len(data), rows, record_length, header_length, data[-1:]))
    if data[header_length - 1:header_length] != b'\r':
        problems.append('no 0x0D at the end of the header')
    return problems


def main():
    with tempfile.TemporaryDirectory() as folder:
        if subprocess.run([sys.argv[1], 'write', folder]).returncode != 0:
            print('interop_check could not write the table', file=sys.stderr)
            return 1
        path = os.path.join(folder, 'ours.dbf')
        with open(os.path.join(folder, 'ours.json'), encoding='utf-8') as f:
            expected = json.load(f)
        problems = check_layout(path, len(expected['rows']))
        for encoding in (None, 'cp1252'):
            problems += check_with_dbfread(path, encoding, expected)
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
