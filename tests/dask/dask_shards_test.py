#!/usr/bin/env python3
"""The Dask driver against a scheduler and two workers on 127.0.0.1, started
and stopped here: the joined shards of fixed and variable files, as CSV and
JSON lines, equal one rosk dump of the whole file byte for byte, through
memory and through a --parts folder the driver makes. A failing shard fails
the run with rosk's message and status and the shard's number, without a
traceback, and leaves the output file as it was; a Python without Dask is
told in one line. Exits 77 (skipped) without python3-distributed.

    dask_shards_test.py SOURCE_DIR ROSK
"""
import os
import re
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


def failing_runs(driver, scheduler_file, rosk, gnucobol, work):
    """A failed shard: rosk's message and the shard's number, rosk's exit status,
    no traceback, the output file as it was and nothing left beside it."""
    failures = []
    copybook = os.path.join(gnucobol, "fields.cpy")
    short = os.path.join(work, "short.dat")
    with open(short, "wb") as f:
        f.write(b"12")
    out_folder = os.path.join(work, "out")
    os.makedirs(out_folder)
    output = os.path.join(out_folder, "kept.csv")
    cases = [
        # name, --rosk, dump arguments, exit status, what stderr holds
        ("missing data file", rosk, ["--csv", copybook, "--data", os.path.join(work, "missing.dat")], 2,
         [r"shard 0/2 failed with status 2", "データファイルを開けません"]),
        ("data shorter than a record", rosk, ["--csv", copybook, "--data", short], 1,
         [r"shard 0/2 failed with status 1", "データファイルに1レコード分のデータがありません"]),
        ("no rosk on the workers", os.path.join(work, "no-rosk"), ["--csv", copybook, "--data", short], 2,
         [r"shard 0/2 failed with status 127", r"cannot run .*no-rosk"]),
        ("the output is the data file", rosk, ["--csv", copybook, "--data", output], 2, [r"is an input of rosk dump"]),
    ]
    for number, (name, binary, args, status, said) in enumerate(cases):
        with open(output, "wb") as f:
            f.write(b"the previous output\n")
        # The first case through files too: its parts go with the failed run.
        for parts in ([], ["--parts", os.path.join(work, "failing-parts")])[:1 if number else 2]:
            run = subprocess.run([sys.executable, driver, "--scheduler-file", scheduler_file, "--shards", "2",
                                  "--rosk", binary, "--output", output, *parts, "--", *args],
                                 capture_output=True, check=False, timeout=300)
            err = run.stderr.decode(errors="replace")
            how = name + (" through files" if parts else "")
            if run.returncode != status:
                failures.append(f"{how}: status {run.returncode}, not {status}: {err}")
            for text in said:
                if not re.search(text, err):
                    failures.append(f"{how}: stderr lacks '{text}': {err}")
            if "Traceback" in err:
                failures.append(f"{how}: a traceback: {err}")
            with open(output, "rb") as f:
                if f.read() != b"the previous output\n":
                    failures.append(f"{how}: the output file changed")
            if os.listdir(out_folder) != ["kept.csv"]:
                failures.append(f"{how}: left beside the output: {os.listdir(out_folder)}")
            if parts and os.listdir(parts[1]):
                failures.append(f"{how}: left in the parts folder: {os.listdir(parts[1])}")
    if not failures:
        print(f"ok: {len(cases)} failing runs, each reported with its shard, the output kept")
    return failures


def python_without_dask(driver, work):
    """Run under a Python that has no Dask, the driver says so in one line."""
    venv = os.path.join(work, "venv")
    made = subprocess.run([sys.executable, "-m", "venv", "--without-pip", venv], capture_output=True, check=False)
    if made.returncode != 0:
        print("skipped the Python without Dask: venv could not be made:", made.stderr.decode(errors="replace"))
        return []
    python = os.path.join(venv, "bin", "python3")
    run = subprocess.run([python, driver, "--scheduler-file", "sched.json", "--shards", "2", "--", "--csv", "a.cpy",
                          "--data", "a.dat"], capture_output=True, check=False, timeout=60)
    err = run.stderr.decode(errors="replace")
    lines = err.strip().split("\n")
    wanted = [python, "Dask (distributed) cannot be imported", "run it with the system one: /usr/bin/python3 "
              f"{driver} --scheduler-file sched.json --shards 2 -- --csv a.cpy --data a.dat"]
    if run.returncode != 2 or len(lines) != 1 or any(w not in err for w in wanted):
        return [f"a Python without Dask: status {run.returncode}, said: {err}"]
    print("ok: a Python without Dask:", err.strip())
    return []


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
                for parts in (None, os.path.join(work, "made", name.replace(" ", "-"), "parts")):
                    command = [sys.executable, driver, "--scheduler-file", scheduler_file, "--shards", str(shards),
                               "--rosk", rosk]
                    if parts:
                        command += ["--parts", parts]
                    joined = subprocess.run(command + ["--", *args], capture_output=True, check=False, timeout=300)
                    how = f"{name}, {shards} shards" + (" through files" if parts else "")
                    if joined.returncode != 0 or whole.returncode != 0:
                        failures.append(f"{how}: status {joined.returncode}: {joined.stderr.decode(errors='replace')}")
                    elif joined.stdout != whole.stdout or not whole.stdout:
                        failures.append(f"{how}: {len(joined.stdout)} bytes joined, {len(whole.stdout)} in one run")
                    elif parts and (not os.path.isdir(parts) or os.listdir(parts)):
                        failures.append(f"{how}: the parts folder was not made, or is not empty after the run")
                    else:
                        print(f"ok: {how}: {len(whole.stdout)} bytes")
            failures += failing_runs(driver, scheduler_file, rosk, gnucobol, work)
            failures += python_without_dask(driver, work)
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
