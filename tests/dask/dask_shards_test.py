#!/usr/bin/env python3
"""The Dask driver against a scheduler and two workers on 127.0.0.1, started
and stopped here: the joined shards of fixed and variable files, as CSV and
JSON lines, equal one rosk dump of the whole file byte for byte, and a
failing shard fails the run. Exits 77 (skipped) without python3-distributed.

    dask_shards_test.py SOURCE_DIR ROSK
"""
import os
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77


def start(args, log):
    return subprocess.Popen([sys.executable, "-m", *args], stdout=log, stderr=subprocess.STDOUT,
                            start_new_session=True)


def stop(process):
    if process.poll() is None:
        os.killpg(process.pid, signal.SIGTERM)
        try:
            process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()


def main(source, rosk):
    try:
        import distributed  # noqa: F401
    except ImportError:
        print("skipped: python3-distributed is not installed (scripts/install-deps.sh installs it)")
        return SKIP
    driver = os.path.join(source, "tools", "dask", "rosk_dask_dump.py")
    fixtures = os.path.join(source, "tests", "fixtures")
    gnucobol = os.path.join(fixtures, "gnucobol")
    host = os.path.join(fixtures, "host")

    with tempfile.TemporaryDirectory() as work:
        # More records than shards: the fixture's records many times over.
        fields = os.path.join(gnucobol, "fields.dat")
        big = os.path.join(work, "fields-big.dat")
        with open(fields, "rb") as f, open(big, "wb") as out:
            out.write(f.read() * 997)
        cases = [
            ("fixed csv", ["--csv", os.path.join(gnucobol, "fields.cpy"), "--data", big], 7),
            ("fixed jsonl", ["--jsonl", os.path.join(gnucobol, "fields.cpy"), "--data", big, "--from", "5"], 4),
            ("more shards than records", ["--csv", os.path.join(gnucobol, "fields.cpy"), "--data", fields], 9),
            ("rdw", ["--csv", "--encoding", "ibm930", "--record-format", "rdw", os.path.join(host, "host.cpy"),
                     "--data", os.path.join(host, "host-ibm930.rdw")], 3),
            ("bdw jsonl", ["--jsonl", "--encoding", "ibm930", "--record-format", "bdw", os.path.join(host, "host.cpy"),
                           "--data", os.path.join(host, "host-ibm930.bdw")], 5),
            ("variable sequential", ["--csv", "--record-format", "varseq0", os.path.join(gnucobol, "variable.cpy"),
                                     "--data", os.path.join(gnucobol, "variable-varseq0.dat")], 2),
        ]
        scheduler_file = os.path.join(work, "scheduler.json")
        log = open(os.path.join(work, "cluster.log"), "wb")
        processes = [start(["distributed.cli.dask_scheduler", "--host", "127.0.0.1", "--port", "0",
                            "--no-dashboard", "--scheduler-file", scheduler_file], log)]
        failures = []
        try:
            for deadline in range(300):
                if os.path.exists(scheduler_file) and os.path.getsize(scheduler_file) > 0:
                    break
                time.sleep(0.1)
            else:
                failures.append("the scheduler did not start")
            for n in range(2):
                processes.append(start(["distributed.cli.dask_worker", "--scheduler-file", scheduler_file,
                                        "--host", "127.0.0.1", "--nthreads", "1", "--no-dashboard",
                                        "--name", f"worker-{n}", "--local-directory", work], log))
            for name, args, shards in cases if not failures else []:
                whole = subprocess.run([rosk, "dump", *args], capture_output=True, check=False)
                for parts in (None, os.path.join(work, "parts")):
                    command = [sys.executable, driver, "--scheduler-file", scheduler_file, "--shards", str(shards),
                               "--rosk", rosk]
                    if parts:
                        os.makedirs(parts, exist_ok=True)
                        command += ["--parts", parts]
                    joined = subprocess.run(command + ["--", *args], capture_output=True, check=False, timeout=300)
                    how = f"{name}, {shards} shards" + (" through files" if parts else "")
                    if joined.returncode != 0 or whole.returncode != 0:
                        failures.append(f"{how}: status {joined.returncode}: {joined.stderr.decode(errors='replace')}")
                    elif joined.stdout != whole.stdout or not whole.stdout:
                        failures.append(f"{how}: {len(joined.stdout)} bytes joined, {len(whole.stdout)} in one run")
                    else:
                        print(f"ok: {how}: {len(whole.stdout)} bytes")
            # A shard that fails fails the run, with rosk's message.
            bad = subprocess.run([sys.executable, driver, "--scheduler-file", scheduler_file, "--shards", "2",
                                  "--rosk", rosk, "--", "--csv", os.path.join(gnucobol, "fields.cpy"),
                                  "--data", os.path.join(work, "missing.dat")], capture_output=True, check=False,
                                 timeout=300)
            if bad.returncode != 1 or b"shard 0/2 failed" not in bad.stderr:
                failures.append(f"missing data file: status {bad.returncode}, {bad.stderr.decode(errors='replace')}")
            else:
                print("ok: a failing shard fails the run")
        finally:
            for process in reversed(processes):
                stop(process)
            log.close()
        for failure in failures:
            print("FAILED:", failure)
        if failures:
            with open(os.path.join(work, "cluster.log"), "rb") as f:
                sys.stdout.write(f.read().decode(errors="replace")[-4000:])
        return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
