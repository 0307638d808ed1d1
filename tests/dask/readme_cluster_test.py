#!/usr/bin/env python3
"""The README's cluster example run as written: the block after the marker
comment, with rosk installed by `cmake --install` into a scratch root in
place of /usr (its /usr/share/ paths point there, its bin is first on a
Debian user's PATH). The block starts a scheduler and two workers on the
loopback address, runs the driver with a --parts folder that does not exist
yet, and compares the joined file with one rosk dump. Exits 77 (skipped)
without Debian's python3-distributed.

    readme_cluster_test.py SOURCE_DIR BUILD_DIR SCRATCH
"""
import glob
import os
import shutil
import signal
import subprocess
import sys

SKIP = 77
MARKER = "<!-- tests/dask/readme_cluster_test.py runs the next block as written -->"


def readme_block(source):
    with open(os.path.join(source, "README.md"), encoding="utf-8") as f:
        lines = f.read().split("\n")
    at = lines.index(MARKER)
    if lines[at + 1] != "```sh":
        raise SystemExit("FAILED: the marker is not followed by a sh block")
    end = lines.index("```", at + 2)
    return "\n".join(lines[at + 2:end]) + "\n"


def main(source, build, scratch):
    if subprocess.run(["/usr/bin/python3", "-c", "import distributed"], capture_output=True).returncode != 0 or \
            not os.path.exists("/usr/bin/dask"):
        print("skipped: python3-distributed is not installed (scripts/install-deps.sh installs it)")
        return SKIP
    shutil.rmtree(scratch, ignore_errors=True)
    root = os.path.join(scratch, "usr")
    for folder in ("tmp", "home"):
        os.makedirs(os.path.join(scratch, folder))
    subprocess.run(["cmake", "--install", build, "--prefix", root], check=True, stdout=subprocess.DEVNULL)

    block = readme_block(source)
    if "--parts parts" not in block or "127.0.0.1" not in block:
        raise SystemExit("FAILED: the README's example no longer has a --parts folder and loopback workers")
    script = os.path.join(scratch, "readme.sh")
    with open(script, "w", encoding="utf-8") as f:
        f.write(block.replace("/usr/share/", root + "/share/"))
    env = {"PATH": f"{root}/bin:/usr/local/bin:/usr/bin:/bin", "HOME": os.path.join(scratch, "home"),
           "TMPDIR": os.path.join(scratch, "tmp"), "LANG": "C.UTF-8"}
    with open(os.path.join(scratch, "out.txt"), "wb") as out, open(os.path.join(scratch, "err.txt"), "wb") as err:
        shell = subprocess.Popen(["bash", "-e", script], cwd=scratch, env=env, stdout=out, stderr=err,
                                 start_new_session=True)
        try:
            status = shell.wait(timeout=300)
        except subprocess.TimeoutExpired:
            status = "timed out"
        finally:
            try:
                os.killpg(shell.pid, signal.SIGKILL)  # whatever the block left running
            except ProcessLookupError:
                pass
    with open(os.path.join(scratch, "out.txt"), encoding="utf-8", errors="replace") as f:
        said = f.read()
    failures = []
    if status != 0 or "the same bytes" not in said:
        with open(os.path.join(scratch, "err.txt"), encoding="utf-8", errors="replace") as f:
            failures.append(f"the block ended with {status}: {said}\n{f.read()[-4000:]}")
    runs = glob.glob(os.path.join(scratch, "tmp", "tmp.*"))
    if len(runs) != 1:
        failures.append(f"expected the block's one folder, found {runs}")
    else:
        parts = os.path.join(runs[0], "parts")
        if not os.path.isdir(parts) or os.listdir(parts):
            failures.append("the driver did not make the parts folder, or left something in it")
        leftovers = [n for n in os.listdir(runs[0]) if n.startswith(".customer.csv")]
        if leftovers:
            failures.append(f"temporary files left: {leftovers}")
    for failure in failures:
        print("FAILED:", failure)
    if not failures:
        print("ok: the README's cluster example, as written:", said.strip())
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
