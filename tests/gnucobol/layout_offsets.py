#!/usr/bin/env python3
"""Asks GnuCOBOL where every data item of a copybook lies.

    layout_offsets.py COPYBOOK > EXPECTED

Wraps the copybook (CP932, fixed format, one 01 record) in a program that,
for each named item, prints its name, its byte offset from the record's start
(the address of the item minus the address of the record) and its
FUNCTION BYTE-LENGTH, for the first occurrence of every OCCURS. Compiled with
cobc -fbinary-size=2-4-8. Condition names (88), FILLER and 66 are skipped.
"""
import os
import re
import subprocess
import sys
import tempfile


def entries(text):
    """(level, name, occurs) of every entry, in order."""
    body = []
    for line in text.splitlines():
        line = line.rstrip("\r")
        if len(line) > 6 and line[6] in "*/":
            continue
        code = line[7:72] if len(line) > 7 else ""
        code = code.split("*>")[0]
        body.append(code)
    joined = " ".join(body)
    result = []
    for stmt in re.split(r"\.(?:\s|$)", joined):
        words = stmt.split()
        if len(words) < 2 or not words[0].isdigit():
            continue
        level, name = int(words[0]), words[1]
        upper = [w.upper() for w in words]
        occurs = "OCCURS" in upper
        result.append((level, name, occurs))
    return result


def program(copybook_name, items):
    lines = [
        "       IDENTIFICATION DIVISION.",
        "       PROGRAM-ID. OFFSETS.",
        "       DATA DIVISION.",
        "       WORKING-STORAGE SECTION.",
        f'       COPY "{copybook_name}".',
        "       01  ZZ-PTR USAGE POINTER.",
        "       01  ZZ-NUM REDEFINES ZZ-PTR PIC S9(18) COMP-5.",
        "       01  ZZ-BASE PIC S9(18) COMP-5.",
        "       01  ZZ-OFF PIC 9(9).",
        "       01  ZZ-LEN PIC 9(9).",
        "       PROCEDURE DIVISION.",
    ]
    record = items[0][1]
    lines += [f"           SET ZZ-PTR TO ADDRESS OF {record}", "           MOVE ZZ-NUM TO ZZ-BASE"]
    stack = []  # (level, occurs)
    for level, name, occurs in items:
        while stack and stack[-1][0] >= level:
            stack.pop()
        depth = sum(1 for _, o in stack if o) + (1 if occurs else 0)
        stack.append((level, occurs))
        if level in (66, 77, 88) or name.upper() == "FILLER":
            continue
        ref = name + (" (" + " ".join(["1"] * depth) + ")" if depth else "")
        lines += [
            f"           SET ZZ-PTR TO ADDRESS OF {ref}",
            "           COMPUTE ZZ-OFF = ZZ-NUM - ZZ-BASE",
            f"           MOVE FUNCTION BYTE-LENGTH({ref}) TO ZZ-LEN",
            f'           DISPLAY "{name} " ZZ-OFF " " ZZ-LEN',
        ]
    lines.append("           STOP RUN.")
    return "\n".join(lines) + "\n"


def main():
    path = sys.argv[1]
    with open(path, "rb") as f:
        text = f.read().decode("cp932")
    items = entries(text)
    with tempfile.TemporaryDirectory() as work:
        name = "CASE.CPY"
        with open(os.path.join(work, name), "wb") as f:
            f.write(text.encode("cp932"))
        with open(os.path.join(work, "offsets.cob"), "w") as f:
            f.write(program(name, items))
        subprocess.run(["cobc", "-x", "-fbinary-size=2-4-8", "-fnot-reserved=ZZ", "-w", "-o", "offsets", "offsets.cob"],
                       cwd=work, check=True)
        out = subprocess.run(["./offsets"], cwd=work, check=True, capture_output=True)
    for line in out.stdout.decode("cp932", "replace").splitlines():
        name, off, length = line.split()
        print(f"{name} {int(off)} {int(length)}")


if __name__ == "__main__":
    main()
