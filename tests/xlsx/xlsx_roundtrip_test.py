#!/usr/bin/env python3
"""The workbooks of rosk, checked as a spreadsheet program reads them.

    xlsx_roundtrip_test.py SOURCE_DIR ROSK [--structure-only]

Makes a copybook and a data file with the values that spreadsheets spoil
(codes with leading zeros, numbers of more than 15 digits, dates as text,
amounts, Japanese text, markup characters, a packed field that is not
valid), writes `rosk dump --xlsx` and `rosk export --xlsx` of them and checks
every part's structure (check_xlsx.py). Then LibreOffice, headless, converts
the data workbook back to CSV: every text cell must equal what
`rosk dump --csv` writes, byte for byte, and every number cell the same
amount. Exit 77 (skipped) when LibreOffice is not installed.
"""
import csv
import decimal
import io
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zipfile
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_xlsx  # noqa: E402

COPYBOOK = """\
       01  SAMPLE-REC.
           05  KEY-NO      PIC 9(7).
           05  ZIP-CODE    PIC X(8).
           05  DATE-TEXT   PIC X(10).
           05  BIG-NO      PIC 9(18).
           05  SIGNED-BIG  PIC S9(16).
           05  AMOUNT      PIC S9(13)V99.
           05  PRICE       PIC S9(7)V99 COMP-3.
           05  RATE        PIC 9V999.
           05  QTY         PIC S9(4) COMP-5.
           05  CODE-BIN    PIC 9(4) COMP-5.
           05  ITEM-NAME   PIC X(24).
           05  KANJI-NAME  PIC N(6).
           05  RATIO       COMP-2.
       01  OTHER-REC REDEFINES SAMPLE-REC.
           05  WHOLE       PIC X(60).
"""


def zoned(value, digits):
    """Signed zoned decimal, the sign overpunched on the last digit."""
    text = "%0*d" % (digits, abs(value))
    last = int(text[-1])
    sign = ("{ABCDEFGHI" if value >= 0 else "}JKLMNOPQR")[last]
    return (text[:-1] + sign).encode("ascii")


def packed(value, digits):
    text = "%0*d" % (digits, abs(value)) + ("D" if value < 0 else "C")
    if len(text) % 2:
        text = "0" + text
    return bytes.fromhex(text)


def record(key, zip_code, date, big, sbig, amount, price, rate, qty, code, name, kanji, ratio, bad_price=False):
    r = b"%07d" % key + zip_code.encode("ascii").ljust(8) + date.encode("ascii").ljust(10)
    r += b"%018d" % big + zoned(sbig, 16) + zoned(amount, 15)
    r += b"\xff\xff\xff\xff\xff" if bad_price else packed(price, 9)
    r += b"%04d" % rate + struct.pack("<h", qty) + struct.pack("<H", code)
    wide = kanji.encode("cp932")
    while len(wide) < 12:
        wide += "\u3000".encode("cp932")
    r += name.encode("cp932").ljust(24) + wide
    r += struct.pack("<d", ratio)
    return r


def data():
    rows = [
        record(1234, "001-0001", "1-2", 42, 1234567890123456, -123456789012345, -1234567, 125, -2, 42,
               'A&B <x>, "q"', "山田太郎", 0.1),
        record(0, "0000000", "2024-04-01", 999999999999999999, -1, 0, 0, 0, 0, 0,
               "  leading blanks", "カナ", -2.5),
        record(9999999, "9", "12/31", 0, 7, 99999999999999, 99, 9999, 32767, 65535,
               "_x0041_ stays as written", "表示", 1e20, bad_price=True),
    ]
    return b"".join(rows)


def spoil_part(part, old, new):
    return lambda item, data: data.replace(old, new, 1) if item == part else data


# Workbooks spoiled one way each, which the check must reject.
SPOILED = [
    ("rows out of order", spoil_part("xl/worksheets/sheet1.xml", b'<row r="2"', b'<row r="9"')),
    ("a style that is not there", spoil_part("xl/worksheets/sheet1.xml", b'<c s="', b'<c s="9')),
    ("elements out of the schema's order",
     spoil_part("xl/worksheets/sheet1.xml", b"<sheetViews>", b"<autoFilter ref=\"A1:A1\"/><sheetViews>")),
    ("a sheet without its relationship", spoil_part("xl/workbook.xml", b'r:id="rId1"', b'r:id="rId99"')),
    ("a count that does not match", spoil_part("xl/styles.xml", b'<cellXfs count="', b'<cellXfs count="9')),
    ("a sheet name Excel refuses", spoil_part("xl/workbook.xml", b'name="SAMPLE-REC"', b'name="SAMPLE[REC]"')),
    ("styles of the wrong content type",
     spoil_part("[Content_Types].xml", b'PartName="/xl/styles.xml"', b'PartName="/xl/style.xml"')),
]


def run(args, **kw):
    return subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kw)


def sheet_cells(path):
    """Per row of the first sheet, whether each cell is a number cell."""
    ns = {"m": check_xlsx.MAIN}
    with zipfile.ZipFile(path) as zf:
        root = ET.fromstring(zf.read("xl/worksheets/sheet1.xml"))
    return [[c.get("t", "n") == "n" and c.find("m:v", ns) is not None for c in row.findall("m:c", ns)]
            for row in root.find("m:sheetData", ns)]


def main():
    source, rosk = sys.argv[1], sys.argv[2]
    structure_only = "--structure-only" in sys.argv[3:]
    work = tempfile.mkdtemp(prefix="rosk-xlsx-")
    try:
        cpy = os.path.join(work, "sample.cpy")
        dat = os.path.join(work, "sample.dat")
        with open(cpy, "w", encoding="ascii") as f:
            f.write(COPYBOOK)
        with open(dat, "wb") as f:
            f.write(data())
        book = os.path.join(work, "data.xlsx")
        layout = os.path.join(work, "layout.xlsx")
        for args in ([rosk, "dump", cpy, "--data", dat, "--xlsx", "-o", book],
                     [rosk, "export", "--xlsx", "-o", layout, "--ini", os.path.join(work, "none.ini"), cpy,
                      os.path.join(source, "examples", "order.cpy")]):
            r = run(args)
            if r.returncode != 0:
                print("failed:", " ".join(args), r.stderr.decode("utf-8", "replace"))
                return 1
        problems = check_xlsx.check(book) + check_xlsx.check(layout)
        for p in problems:
            print(p)
        if problems:
            return 1
        # The check itself finds what breaks a workbook.
        for name, spoil in SPOILED:
            bad = os.path.join(work, "spoiled.xlsx")
            with zipfile.ZipFile(book) as src, zipfile.ZipFile(bad, "w", zipfile.ZIP_DEFLATED) as dst:
                for item in src.namelist():
                    dst.writestr(item, spoil(item, src.read(item)))
            if not check_xlsx.check(bad):
                print("check_xlsx.py does not see a workbook with %s" % name)
                return 1
        if structure_only:
            print("structure of both workbooks: ok")
            return 0

        soffice = shutil.which("soffice") or shutil.which("libreoffice")
        if soffice is None:
            print("LibreOffice is not installed: skipped")
            return 77
        dump = run([rosk, "dump", cpy, "--data", dat, "--csv"])
        if dump.returncode != 0:
            print(dump.stderr.decode("utf-8", "replace"))
            return 1
        want = list(csv.reader(io.StringIO(dump.stdout.decode("utf-8"), newline="")))
        # Comma, double quote, UTF-8, from line 1; every sheet to a file of its own.
        out = os.path.join(work, "csv")
        env = dict(os.environ, HOME=work)  # a profile of its own, gone with the folder
        r = run([soffice, "--headless", "--norestore", "-env:UserInstallation=file://" + work + "/profile",
                 "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false,-1",
                 "--outdir", out, book], env=env, timeout=240)
        converted = sorted(os.listdir(out)) if os.path.isdir(out) else []
        if r.returncode != 0 or len(converted) != 1:
            print("LibreOffice did not convert the workbook:", r.stdout.decode(), r.stderr.decode(), converted)
            return 1
        with open(os.path.join(out, converted[0]), encoding="utf-8", newline="") as f:
            got = list(csv.reader(f))
        kinds = sheet_cells(book)
        failures = []
        if len(got) != len(want):
            failures.append("rows: LibreOffice %d, rosk dump --csv %d" % (len(got), len(want)))
        numbers = texts = 0
        for k, (g, w) in enumerate(zip(got, want)):
            if len(g) != len(w):
                failures.append("row %d: %d fields, rosk dump --csv %d" % (k + 1, len(g), len(w)))
                continue
            for c, (a, b) in enumerate(zip(g, w)):
                number = c < len(kinds[k]) and kinds[k][c]
                if number:
                    numbers += 1
                    same = decimal.Decimal(a) == decimal.Decimal(b) if a and b else a == b
                else:
                    texts += 1
                    same = a == b
                if not same:
                    failures.append("row %d %s: LibreOffice %r, rosk dump --csv %r" % (k + 1, want[0][c], a, b))
        for f in failures:
            print(f)
        if failures:
            return 1
        if numbers < 10 or texts < 20:
            print("too few cells compared: %d numbers, %d texts" % (numbers, texts))
            return 1
        print("LibreOffice reads back %d text cells and %d number cells as rosk dump --csv writes them"
              % (texts, numbers))
        return 0
    finally:
        if not os.environ.get("ROSK_KEEP"):
            shutil.rmtree(work, ignore_errors=True)
        else:
            print("kept", work)


if __name__ == "__main__":
    sys.exit(main())
