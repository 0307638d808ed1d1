#!/usr/bin/env python3
"""Writes N records of mixed86.cpy (86 bytes each) to a file: varied values
of every kind, deterministic. Usage: make_mixed86.py FILE N"""
import random
import struct
import sys

POS = "{ABCDEFGHI"
NEG = "}JKLMNOPQR"


def zoned(rng, digits):
    v = "".join(rng.choice("0123456789") for _ in range(digits))
    last = int(v[-1])
    return (v[:-1] + (NEG[last] if rng.random() < 0.5 else POS[last])).encode()


def packed(rng, nbytes, signed=True):
    digits = [rng.randrange(10) for _ in range(2 * nbytes - 1)]
    sign = (0xD if rng.random() < 0.5 else 0xC) if signed else 0xF
    nibbles = digits + [sign]
    return bytes(nibbles[i] << 4 | nibbles[i + 1] for i in range(0, len(nibbles), 2))


def record(rng, n):
    name = "".join(rng.choice("ABCDEFGHIJKLMNOPQRSTUVWXYZ") for _ in range(rng.randrange(1, 21)))
    adjust = rng.randrange(-99999, 100000)
    return b"".join([
        b"%010d" % n,
        name.ljust(20).encode(),
        zoned(rng, 9),
        (b"-" if adjust < 0 else b"+") + b"%05d" % abs(adjust),
        packed(rng, 6),
        struct.pack(">h", rng.randrange(-9999, 10000)),
        struct.pack(">I", rng.randrange(0, 1000000000)),
        rng.choice([b"AB12", b"ZZ99", b"K0K0"]),
        packed(rng, 3, signed=False),
        packed(rng, 9),
        rng.choice([b"Y", b"N"]),
        struct.pack("<i", rng.randrange(-999999999, 1000000000)),
        struct.pack("<d", rng.uniform(-1e6, 1e6)),
    ])


def main():
    path, count = sys.argv[1], int(sys.argv[2])
    rng = random.Random(86)
    # A pool of records repeated with new ids keeps generation fast.
    pool = [record(rng, 0)[10:] for _ in range(4096)]
    with open(path, "wb") as out:
        chunk = []
        for n in range(count):
            chunk.append(b"%010d" % n + pool[n % len(pool)])
            if len(chunk) == 65536:
                out.write(b"".join(chunk))
                chunk = []
        out.write(b"".join(chunk))


if __name__ == "__main__":
    main()
