#!/usr/bin/env python3
"""Asks GnuCOBOL again for every layout fixture and compares with the file
the engine tests read, so a fixture never drifts from the compiler.

    check_layouts.py SOURCE_DIR

tests/fixtures/layout/NAME.cobc.txt answers for NAME.cpy beside it, or for
examples/NAME.cpy; tests/fixtures/form/records.cobc.txt for records.cpy. The
cobc options come from the file's first line. Exit status 77 (skipped) when
cobc is not installed.
"""
import glob
import os
import shutil
import subprocess
import sys


def answers(source):
    for expected in sorted(glob.glob(os.path.join(source, "tests/fixtures/layout/*.cobc.txt"))):
        name = os.path.basename(expected)[: -len(".cobc.txt")]
        beside = os.path.join(os.path.dirname(expected), name + ".cpy")
        yield expected, beside if os.path.exists(beside) else os.path.join(source, "examples", name + ".cpy")
    records = os.path.join(source, "tests/fixtures/form/records")
    yield records + ".cobc.txt", records + ".cpy"


def main():
    if shutil.which("cobc") is None:
        print("cobc not installed: skipped")
        return 77
    source = sys.argv[1]
    script = os.path.join(source, "tests/gnucobol/layout_offsets.py")
    failed = 0
    for expected, copybook in answers(source):
        with open(expected) as f:
            lines = f.read().splitlines()
        args = []
        if lines and lines[0].startswith("# cobc") and "-std=" in lines[0]:
            args = ["--std", lines[0].split("-std=")[1].split()[0]]
        run = subprocess.run([sys.executable, script] + args + [copybook], capture_output=True, text=True)
        got = [l for l in run.stdout.splitlines() if not l.startswith("#")]
        want = [l for l in lines if not l.startswith("#")]
        if run.returncode != 0 or got != want:
            failed += 1
            print(f"{os.path.relpath(expected, source)}: GnuCOBOL now says otherwise")
            print(run.stderr)
            for g, w in zip(got, want):
                if g != w:
                    print(f"  cobc {g!r} file {w!r}")
            if len(got) != len(want):
                print(f"  cobc {len(got)} lines, file {len(want)}")
        else:
            print(f"{os.path.relpath(expected, source)}: {len(want)} items agree")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
