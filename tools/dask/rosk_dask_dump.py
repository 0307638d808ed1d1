#!/usr/bin/env python3
"""Converts a data file on a Dask distributed cluster: N tasks each run
`rosk dump ... --shard I/N` on a worker, and their outputs are joined in
order, which gives the same bytes as one `rosk dump` over the whole file.

    rosk_dask_dump.py (--scheduler ADDRESS | --scheduler-file FILE) --shards N
                      [--rosk PATH] [--output FILE] [--parts DIR] -- DUMP-ARGS...

DUMP-ARGS are those of `rosk dump` (copybooks, --data, --csv or --jsonl,
...); every worker must reach the copybooks, the data file and `rosk` under
the same paths (a shared file system). Without --parts, each part comes
back through the scheduler in memory; with --parts DIR (shared as well),
each task writes its part there and only the file's name comes back, which
suits outputs larger than a worker's memory. The output goes to --output
or to standard output. Exit status: 0 when every shard succeeded, 1 when
one failed (its messages are printed), 2 for bad arguments.
"""
import argparse
import os
import shutil
import subprocess
import sys


def run_shard(rosk, args, index, count, parts):
    """One task: rosk dump over slice index of count. Returns (status, part, stderr)."""
    command = [rosk, "dump", *args, "--shard", f"{index}/{count}"]
    if parts is None:
        done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False)
        return done.returncode, done.stdout, done.stderr
    path = os.path.join(parts, f"part-{index:06d}")
    with open(path, "wb") as out:
        done = subprocess.run(command, stdout=out, stderr=subprocess.PIPE, check=False)
    return done.returncode, path, done.stderr


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    where = parser.add_mutually_exclusive_group(required=True)
    where.add_argument("--scheduler", help="the scheduler's address, e.g. tcp://10.0.0.5:8786")
    where.add_argument("--scheduler-file", help="the file the scheduler wrote its address to")
    parser.add_argument("--shards", type=int, required=True, help="number of slices (tasks)")
    parser.add_argument("--rosk", default=shutil.which("rosk") or "rosk", help="the rosk binary on the workers")
    parser.add_argument("--output", help="file to write (default: standard output)")
    parser.add_argument("--parts", help="shared folder the tasks write their parts to")
    parser.add_argument("dump_args", nargs=argparse.REMAINDER, help="-- then the arguments of rosk dump")
    options = parser.parse_args(argv)
    dump_args = options.dump_args[1:] if options.dump_args[:1] == ["--"] else options.dump_args
    if options.shards < 1 or not dump_args:
        parser.error("give --shards N (N >= 1) and the arguments of rosk dump after --")
    if any(a == "--shard" for a in dump_args):
        parser.error("the driver gives --shard itself")

    from distributed import Client  # imported late: --help works without Dask

    client = Client(options.scheduler) if options.scheduler else Client(scheduler_file=options.scheduler_file)
    try:
        # pure=False: every task runs, even two with equal arguments.
        futures = [client.submit(run_shard, options.rosk, dump_args, i, options.shards, options.parts, pure=False,
                                 key=f"rosk-dump-shard-{i}-of-{options.shards}")
                   for i in range(options.shards)]
        out = open(options.output, "wb") if options.output else sys.stdout.buffer
        failed = False
        try:
            # In order: each part is written as soon as it and those before it are done.
            for index, future in enumerate(futures):
                status, part, errors = future.result()
                future.release()
                if errors:
                    sys.stderr.buffer.write(errors)
                if status != 0:
                    print(f"rosk_dask_dump: shard {index}/{options.shards} failed with status {status}",
                          file=sys.stderr)
                    failed = True
                    break
                if options.parts is None:
                    out.write(part)
                else:
                    with open(part, "rb") as piece:
                        shutil.copyfileobj(piece, out, 1 << 20)
                    os.remove(part)
        finally:
            if options.output:
                out.close()
            else:
                out.flush()
        return 1 if failed else 0
    finally:
        client.close()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
