#!/usr/bin/env python3
"""Asks GnuCOBOL where every data item of a copybook lies.

    layout_offsets.py [--std DIALECT] COPYBOOK > EXPECTED

Wraps the copybook (CP932, fixed format, columns 73-80 ignored, tabs to
stops of 8) in a program that, for each named entry, prints its name, its
byte offset from the start of its record (01 or 77; an 01 is added around a
copybook that has none) and its FUNCTION BYTE-LENGTH, for the first
occurrence of every OCCURS, with every OCCURS DEPENDING ON at its largest.
Compiled with cobc -fbinary-size=2-4-8 (and -std=DIALECT when given; ibm
accepts larger redefinitions below level 01).

Entries without storage get size 0: a condition name (88) at the offset of
the entry it belongs to, a 66 at the offset GnuCOBOL gives it (that of the
first item it renames). FILLER and unnamed entries cannot be named, nor can
78 constants be pointed at: they are left out. The first line records the options: "# cobc OPTIONS".
"""
import os
import re
import subprocess
import sys
import tempfile

LISTING_WORDS = {"EJECT", "SKIP1", "SKIP2", "SKIP3"}


def code_lines(text):
    """Columns 8-72 of the lines that hold code; a continued literal is
    joined to the line it continues."""
    lines = []
    for line in text.splitlines():
        line = line.rstrip("\r").expandtabs(8)
        if len(line) > 6 and line[6] in "*/Dd":
            continue
        code = line[7:72] if len(line) > 7 else ""
        if len(line) > 6 and line[6] == "-" and lines:
            rest = code.lstrip()
            lines[-1] += rest[1:] if rest[:1] in ("'", '"') else rest
            continue
        code = code.split("*>")[0]
        if code.strip().rstrip(".").upper() in LISTING_WORDS:
            continue
        lines.append(code)
    return lines


def statements(text):
    """Entries as lists of words, literals kept whole."""
    joined = " ".join(code_lines(text))
    words, current = [], []
    # A period ends an entry where a blank follows it; one inside a picture does not.
    for token in re.findall(r"'[^']*'|\"[^\"]*\"|[^\s'\"]+", joined):
        end = token.endswith(".") and token[0] not in "'\""
        token = token.rstrip(".") if end else token
        if token:
            current.append(token)
        if end and current:
            words.append(current)
            current = []
    return words


class Entry:
    def __init__(self, level, name, words):
        self.level = level
        self.name = name
        upper = [w.upper() for w in words]
        self.occurs = "OCCURS" in upper
        self.redefines = "REDEFINES" in upper
        self.depending = None
        if "DEPENDING" in upper and "TO" in upper:
            to = upper.index("TO")
            on = upper.index("DEPENDING") + 1
            if on < len(upper) and upper[on] == "ON":
                on += 1
            self.depending = (words[on], words[to + 1])
        self.parent = None
        self.owner = None


def entries(text):
    result = []
    for words in statements(text):
        if len(words) < 2 or not words[0].isdigit():
            continue
        level, name = int(words[0]), words[1]
        if name.upper() in ("PIC", "PICTURE", "REDEFINES", "OCCURS", "VALUE", "VALUES", "USAGE"):
            name = "FILLER"
        result.append(Entry(level, name, words))
    stack = []
    for e in result:
        if e.level == 88:
            e.owner = stack[-1] if stack else None
            continue
        if e.level in (1, 77, 78):
            stack = []
        elif e.level == 66:
            e.parent = stack[0] if stack else None
            continue
        while stack and stack[-1].level >= e.level:
            stack.pop()
        e.parent = stack[-1] if stack else None
        stack.append(e)
    return result


def named(e):
    return e.name.upper() != "FILLER"


def reference(e):
    """Lines naming the entry: qualified by its named ancestors, subscripted by 1."""
    parts = [e.name]
    depth = 1 if e.occurs else 0
    p = e.parent
    while p is not None:
        if named(p):
            parts.append("OF " + p.name)
        depth += 1 if p.occurs else 0
        p = p.parent
    if depth:
        parts.append("(" + " ".join(["1"] * depth) + ")")
    return ["               " + part for part in parts]


def record_of(e):
    while e.parent is not None:
        e = e.parent
    return e


def program(copybook_name, items, wrapped):
    lines = [
        "       IDENTIFICATION DIVISION.",
        "       PROGRAM-ID. OFFSETS.",
        "       DATA DIVISION.",
        "       WORKING-STORAGE SECTION.",
    ]
    if wrapped:
        lines.append("       01  ZZ-WRAP.")
    lines += [
        f'       COPY "{copybook_name}".',
        "       01  ZZ-PTR USAGE POINTER.",
        "       01  ZZ-NUM REDEFINES ZZ-PTR PIC S9(18) COMP-5.",
        "       01  ZZ-BASE PIC S9(18) COMP-5.",
        "       01  ZZ-OFF PIC 9(9).",
        "       01  ZZ-LEN PIC 9(9).",
        "       PROCEDURE DIVISION.",
    ]
    for e in items:
        if e.depending:
            lines += ["           MOVE " + e.depending[1] + " TO", "               " + e.depending[0]]
    base = None
    for e in items:
        if not named(e) or e.level == 78:  # a constant has no storage to point at
            continue
        if e.level == 88:
            lines.append(f'           DISPLAY "{e.name} " ZZ-OFF " 0"')
            continue
        record = "ZZ-WRAP" if wrapped else (e.parent and record_of(e).name) or e.name
        if e.level == 66:
            record = record_of(e.parent).name if e.parent else record
        if record != base:
            lines += ["           SET ZZ-PTR TO ADDRESS OF " + record, "           MOVE ZZ-NUM TO ZZ-BASE"]
            base = record
        ref = reference(e)
        lines += ["           SET ZZ-PTR TO ADDRESS OF"] + ref + ["           COMPUTE ZZ-OFF = ZZ-NUM - ZZ-BASE"]
        if e.level == 66:
            lines.append("           MOVE 0 TO ZZ-LEN")
        else:
            lines += ["           MOVE FUNCTION BYTE-LENGTH("] + ref + ["               ) TO ZZ-LEN"]
        lines += [f'           DISPLAY "{e.name} "', '               ZZ-OFF " " ZZ-LEN']
    lines.append("           STOP RUN.")
    return "\n".join(lines) + "\n"


def main():
    args = sys.argv[1:]
    options = ["-fbinary-size=2-4-8"]
    if len(args) == 3 and args[0] == "--std":
        options.append("-std=" + args[1])
        args = args[2:]
    if len(args) != 1:
        sys.exit(__doc__)
    with open(args[0], "rb") as f:
        text = f.read().decode("cp932")
    items = entries(text)
    data = [e for e in items if e.level != 78]
    wrapped = not data or data[0].level not in (1, 77)
    with tempfile.TemporaryDirectory() as work:
        name = "CASE.CPY"
        with open(os.path.join(work, name), "wb") as f:
            f.write(text.encode("cp932"))
        with open(os.path.join(work, "offsets.cob"), "w") as f:
            f.write(program(name, items, wrapped))
        subprocess.run(["cobc", "-x"] + options + ["-fnot-reserved=ZZ", "-w", "-o", "offsets", "offsets.cob"],
                       cwd=work, check=True)
        out = subprocess.run(["./offsets"], cwd=work, check=True, capture_output=True)
    print("# cobc " + " ".join(options))
    for line in out.stdout.decode("cp932", "replace").splitlines():
        name, off, length = line.split()
        print(f"{name} {int(off)} {int(length)}")


if __name__ == "__main__":
    main()
