#!/usr/bin/env python3
"""`stylograf --analyse` beside lightningcss on the same sheets: the CPU time (user and
system, median of --runs) and the peak memory beyond that of an empty sheet, as a
multiple of the file's size.

    tools/perf/analyse-cpu.py [SHEET...] [--exe build/bin/stylograf] [--runs 7] [--large MB]

Without sheets, build/sheets/tailwind.css. lightningcss (its command-line program, a
pinned release checked against the registry's integrity) is fetched from the npm
registry into build/tools once; it parses and prints each sheet. --large adds two
sheets of that size, made in a scratch folder, measured for memory only: one of
ordinary rules and one of NUL bytes (the file size limit is 64 MB). Needs GNU time
(Debian package time, which the set-up installs).
"""
import argparse
import base64
import hashlib
import io
import os
import random
import statistics
import subprocess
import sys
import tarfile
import tempfile
import urllib.request

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "../.."))
LIGHTNINGCSS = (
    "https://registry.npmjs.org/lightningcss-cli-linux-x64-gnu/-/lightningcss-cli-linux-x64-gnu-1.33.0.tgz",
    "sha512-9Q4DAglm17bLhA+HZPB+vxjrHXdhR/8U44zyc8MQNA5Rw+tisvcoR/lv4iuBUFn2qreYVRWQq0wP0rgdhTSxyQ==",
)


def lightningcss():
    """The lightningcss program, fetched once."""
    exe = os.path.join(ROOT, "build/tools/lightningcss-1.33.0")
    if os.access(exe, os.X_OK):
        return exe
    url, integrity = LIGHTNINGCSS
    data = urllib.request.urlopen(url, timeout=60).read()
    if base64.b64encode(hashlib.sha512(data).digest()).decode() != integrity.split("-", 1)[1]:
        sys.exit(f"{url}: not the pinned package")
    with tarfile.open(fileobj=io.BytesIO(data)) as tar:
        program = tar.extractfile("package/lightningcss").read()
    os.makedirs(os.path.dirname(exe), exist_ok=True)
    with open(exe + ".part", "wb") as f:
        f.write(program)
    os.chmod(exe + ".part", 0o755)
    os.replace(exe + ".part", exe)
    return exe


def run(command):
    """CPU seconds (user and system) and peak resident memory in bytes of one run. The
    peak is GNU time's, as the peak a parent learns from wait4 includes the parent's own
    size at the fork; the CPU is wait4's, finer than GNU time's hundredths."""
    with tempfile.NamedTemporaryFile("r") as report:
        process = subprocess.Popen(["/usr/bin/time", "-o", report.name, "-f", "%M", *command],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, _, usage = os.wait4(process.pid, 0)
        peak = report.read().split()[-1]
    return usage.ru_utime + usage.ru_stime, int(peak) * 1024


def measure(command, runs):
    results = [run(command) for _ in range(runs)]
    return statistics.median(r[0] for r in results), max(r[1] for r in results)


def ordinary_sheet(path, size):
    """Rules of about 20 bytes of selector and 30 of declarations, with comments."""
    rng = random.Random(7)
    words = ["nav", "item", "card", "btn", "list", "head", "body", "link", "grid", "col"]
    with open(path, "w") as f:
        written = 0
        while written < size:
            a, b = rng.choice(words), rng.choice(words)
            rule = f".{a}-{rng.randrange(10**6)} > {b}:hover {{ color: #{rng.randrange(4096):03x}; margin: {rng.randrange(40)}px; }}\n"
            if rng.randrange(20) == 0:
                rule = "/* a comment */\n" + rule
            f.write(rule)
            written += len(rule)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("sheets", nargs="*")
    ap.add_argument("--exe", default=os.path.join(ROOT, "build/bin/stylograf"))
    ap.add_argument("--runs", type=int, default=7)
    ap.add_argument("--large", type=int, default=0, help="MB")
    args = ap.parse_args()
    sheets = args.sheets or [os.path.join(ROOT, "build/sheets/tailwind.css")]
    lcss = lightningcss()

    with tempfile.TemporaryDirectory() as scratch:
        empty = os.path.join(scratch, "empty.css")
        open(empty, "w").close()
        _, base = measure([args.exe, "--analyse", empty], args.runs)
        print(f"{'sheet':<28}{'MB':>7}{'CPU s':>8}{'lightningcss':>14}{'ratio':>7}{'memory':>9}")
        for sheet in sheets:
            size = os.path.getsize(sheet)
            cpu, peak = measure([args.exe, "--analyse", sheet], args.runs)
            theirs, _ = measure([lcss, sheet, "-o", os.devnull], args.runs)
            print(f"{os.path.basename(sheet):<28}{size / 1e6:7.2f}{cpu:8.3f}{theirs:14.3f}{cpu / theirs:7.2f}"
                  f"{(peak - base) / size:8.2f}x")
        if args.large:
            size = args.large << 20
            ordinary = os.path.join(scratch, "ordinary.css")
            ordinary_sheet(ordinary, size)
            nul = os.path.join(scratch, "nul.css")
            with open(nul, "wb") as f:
                f.truncate(size)
            for sheet in (ordinary, nul):
                size = os.path.getsize(sheet)
                cpu, peak = measure([args.exe, "--analyse", sheet], 1)
                print(f"{os.path.basename(sheet):<28}{size / 1e6:7.2f}{cpu:8.3f}{'':>14}{'':>7}"
                      f"{(peak - base) / size:8.2f}x")
    print("ratio: CPU of stylograf --analyse / lightningcss; memory: peak beyond an empty sheet / file size")


if __name__ == "__main__":
    main()
