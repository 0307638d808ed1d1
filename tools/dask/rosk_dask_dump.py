#!/usr/bin/env python3
"""Converts a data file on a Dask distributed cluster: N tasks each run
`rosk dump ... --shard I/N` on a worker, and their outputs are joined in
order, which gives the same bytes as one `rosk dump` over the whole file.

    rosk_dask_dump.py (--scheduler ADDRESS | --scheduler-file FILE) --shards N
                      [--rosk PATH] [--output FILE] [--parts DIR] [--timeout S]
                      -- DUMP-ARGS...

DUMP-ARGS are those of `rosk dump` (copybooks, --data, --csv or --jsonl,
...); every worker must reach the copybooks, the data file and `rosk` under
the same paths (a shared file system). Each task runs rosk in the folder the
driver runs in when the worker has it, so relative names work where that
folder is shared too. Without --parts, each part comes back through the
scheduler in memory; with --parts DIR (shared as well, made when missing),
each task writes its part into a folder of its run there and only the
file's name comes back, which suits outputs larger than a worker's memory. The output goes to --output, written to a temporary file beside it
that replaces it only when every shard succeeded, or to standard output.

Exit status, as rosk's: 0 every shard succeeded; 1 the input is bad (a shard
ended with rosk's status 1); 2 usage or environment (bad arguments, Dask or
the cluster not reachable, a shard that could not run or ended with status 2,
an output that cannot be written).
"""
import argparse
import os
import shlex
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import uuid

NAME = "rosk_dask_dump"
SYSTEM_PYTHON = "/usr/bin/python3"


class Failure(Exception):
    """A failure told in one line, with the exit status it ends the run with."""

    def __init__(self, message, status=2):
        super().__init__(message)
        self.status = status


def run_shard(rosk, args, index, count, parts, folder):
    """One task: rosk dump over slice index of count, in the driver's folder when
    the worker has it (so relative names mean what they mean there). Returns (status, part, stderr); a
    rosk that cannot be started is status 127 with the reason as its stderr."""
    command = [rosk, "dump", *args, "--shard", f"{index}/{count}"]
    folder = folder if os.path.isdir(folder) else None
    try:
        if parts is None:
            done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, cwd=folder, check=False)
            return done.returncode, done.stdout, done.stderr
        path = os.path.join(parts, f"part-{index:06d}")
        with open(path, "wb") as out:
            done = subprocess.run(command, stdout=out, stderr=subprocess.PIPE, cwd=folder, check=False)
        return done.returncode, path, done.stderr
    except OSError as error:
        return 127, None, f"{NAME}: cannot run {rosk} on {socket.gethostname()}: {error.strerror or error}\n".encode()


def import_dask(argv):
    """distributed.Client, or a Failure that says which Python lacks it and what to run instead."""
    try:
        from distributed import Client  # imported here: --help works without Dask
        return Client
    except Exception as error:  # an ImportError, or a Dask that breaks while it loads
        running = f"{sys.executable or 'python3'} (Python {sys.version.split()[0]})"
        system = SYSTEM_PYTHON
        command = shlex.join([system, os.path.abspath(sys.argv[0]), *argv])
        if not os.path.exists(system):
            advice = "install Dask distributed for it, or run the driver with a Python that has it"
        elif os.path.realpath(sys.executable or "") == os.path.realpath(system) and sys.prefix == sys.base_prefix:
            advice = f"install Debian's python3-distributed (apt install python3-distributed) and run {command}"
        else:
            has_dask = subprocess.run([system, "-c", "import distributed"], capture_output=True, check=False)
            advice = (f"run it with the system one: {command}" if has_dask.returncode == 0 else
                      f"install Debian's python3-distributed (apt install python3-distributed) and run it with "
                      f"the system one: {command}")
        raise Failure(f"{NAME}: Dask (distributed) cannot be imported by {running}: "
                      f"{type(error).__name__}: {error}; {advice}") from None


def connect(Client, options):
    """A client of the scheduler, waiting at most --timeout seconds for its file and its first worker."""
    if options.scheduler_file:
        deadline = time.monotonic() + options.timeout
        while not (os.path.exists(options.scheduler_file) and os.path.getsize(options.scheduler_file) > 0):
            if time.monotonic() > deadline:
                raise Failure(f"{NAME}: the scheduler file {options.scheduler_file} did not appear within "
                              f"{options.timeout:g} s: is 'dask scheduler --scheduler-file "
                              f"{options.scheduler_file}' running?")
            time.sleep(0.1)
    where = options.scheduler or options.scheduler_file
    try:
        if options.scheduler:
            client = Client(options.scheduler, timeout=options.timeout)
        else:
            client = Client(scheduler_file=options.scheduler_file, timeout=options.timeout)
    except (OSError, TimeoutError, ValueError) as error:
        raise Failure(f"{NAME}: cannot reach the scheduler ({where}): {error}") from None
    try:
        client.wait_for_workers(1, timeout=options.timeout)
    except (OSError, TimeoutError) as error:
        client.close()
        raise Failure(f"{NAME}: no worker joined the scheduler ({where}) within {options.timeout:g} s: "
                      f"start 'dask worker' with it ({type(error).__name__})") from None
    return client


class Output:
    """--output through a temporary file beside it, put in its place by commit(); or standard output."""

    def __init__(self, path, dump_args):
        self.path = path
        self.temporary = None
        if path is None:
            self.file = sys.stdout.buffer
            return
        for arg in dump_args:
            if os.path.isfile(arg) and os.path.exists(path) and os.path.samefile(arg, path):
                raise Failure(f"{NAME}: the output {path} is an input of rosk dump")
        folder = os.path.dirname(os.path.abspath(path))
        try:
            handle, self.temporary = tempfile.mkstemp(dir=folder, prefix=f".{os.path.basename(path)}.", suffix=".tmp")
        except OSError as error:
            raise Failure(f"{NAME}: cannot write beside {path}: {error.strerror or error}") from None
        self.file = os.fdopen(handle, "wb")

    def write(self, data):
        try:
            self.file.write(data)
        except OSError as error:
            raise Failure(f"{NAME}: cannot write {self.path or 'standard output'}: {error.strerror or error}") from None

    def copy(self, path):
        with open(path, "rb") as piece:
            while chunk := piece.read(1 << 20):
                self.write(chunk)

    def commit(self):
        if self.temporary is None:
            self.file.flush()
            return
        try:
            self.file.flush()
            os.fsync(self.file.fileno())
            self.file.close()
            # The mode a new file gets (mkstemp's is private), or the one the replaced file had.
            mask = os.umask(0)
            os.umask(mask)
            mode = os.stat(self.path).st_mode & 0o7777 if os.path.exists(self.path) else 0o666 & ~mask
            os.chmod(self.temporary, mode)
            os.replace(self.temporary, self.path)
            self.temporary = None
        except OSError as error:
            raise Failure(f"{NAME}: cannot write {self.path}: {error.strerror or error}") from None

    def discard(self):
        if self.temporary is not None:
            self.file.close()
            os.remove(self.temporary)
            self.temporary = None


def print_errors(errors):
    if errors:
        sys.stderr.flush()
        sys.stderr.buffer.write(errors)
        sys.stderr.buffer.flush()


def join_shards(client, options, dump_args, output, parts):
    """Submits the shards and writes their parts in order; the exit status."""
    # pure=False: every task runs, even two with equal arguments; the run's
    # own keys keep two drivers on one scheduler apart.
    run = uuid.uuid4().hex[:12]
    futures = [client.submit(run_shard, options.rosk, dump_args, i, options.shards, parts, os.getcwd(), pure=False,
                             key=f"rosk-dump-{run}-shard-{i}-of-{options.shards}")
               for i in range(options.shards)]
    try:
        # In order: each part is written as soon as it and those before it are done.
        for index, future in enumerate(futures):
            shard = f"shard {index}/{options.shards}"
            try:
                status, part, errors = future.result()
            except Exception as error:  # the worker died, or the task could not run there
                raise Failure(f"{NAME}: {shard} failed on the cluster: {type(error).__name__}: {error}") from None
            future.release()
            if status != 0:
                print(f"{NAME}: {shard} failed with status {status}; rosk said:", file=sys.stderr)
                print_errors(errors)
                raise Failure(f"{NAME}: stopped: {shard} failed, nothing written to {options.output}"
                              if options.output else f"{NAME}: stopped: {shard} failed",
                              1 if status == 1 else 2)
            print_errors(errors)
            if parts is None:
                output.write(part)
            else:
                output.copy(part)
                os.remove(part)
        return 0
    finally:
        client.cancel([f for f in futures if not f.done()])


def main(argv):
    parser = argparse.ArgumentParser(prog=NAME, description=__doc__.split("\n\n")[0])
    where = parser.add_mutually_exclusive_group(required=True)
    where.add_argument("--scheduler", help="the scheduler's address, e.g. tcp://10.0.0.5:8786")
    where.add_argument("--scheduler-file", help="the file the scheduler wrote its address to")
    parser.add_argument("--shards", type=int, required=True, help="number of slices (tasks)")
    parser.add_argument("--rosk", default=shutil.which("rosk") or "rosk", help="the rosk binary on the workers")
    parser.add_argument("--output", help="file to write (default: standard output)")
    parser.add_argument("--parts", help="shared folder the tasks write their parts to (made when missing)")
    parser.add_argument("--timeout", type=float, default=60,
                        help="seconds to wait for the scheduler file, the scheduler and a first worker (default 60)")
    parser.add_argument("dump_args", nargs=argparse.REMAINDER, help="-- then the arguments of rosk dump")
    options = parser.parse_args(argv)
    dump_args = options.dump_args[1:] if options.dump_args[:1] == ["--"] else options.dump_args
    if options.shards < 1 or not dump_args:
        parser.error("give --shards N (N >= 1) and the arguments of rosk dump after --")
    if any(a == "--shard" for a in dump_args):
        parser.error("the driver gives --shard itself")

    output = None
    run_parts = None
    try:
        Client = import_dask(argv)
        if options.parts:
            try:
                os.makedirs(options.parts, exist_ok=True)
                run_parts = tempfile.mkdtemp(prefix="rosk-dump-", dir=os.path.abspath(options.parts))
            except OSError as error:
                raise Failure(f"{NAME}: cannot make the parts folder {options.parts}: {error.strerror or error}") \
                    from None
        output = Output(options.output, dump_args)
        client = connect(Client, options)
        try:
            status = join_shards(client, options, dump_args, output, run_parts)
        finally:
            client.close()
        output.commit()
        return status
    except Failure as failure:
        print(failure, file=sys.stderr)
        return failure.status
    except KeyboardInterrupt:
        print(f"{NAME}: interrupted" + (f", nothing written to {options.output}" if options.output else ""),
              file=sys.stderr)
        return 130
    finally:
        if output is not None:
            output.discard()
        if run_parts is not None:
            shutil.rmtree(run_parts, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
