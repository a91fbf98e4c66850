#!/usr/bin/env python3
"""bench/python.py [BUILD]: the Python module's speed and memory, in one
run, against velnor-table of the same build (figures, not limits):

  - velnor.sweep(10, 1e6, 10**6) with every column, by the module's own
    threads and by one, against velnor-table writing the same sweep as csv
    to /dev/null: rows per second and their ratio (the goal: 3 times
    velnor-table's);
  - one evaluate() call (the goal: under 5 us), against building the dict
    of the same floats from its names and values, dict(zip(names,
    values)): what a caller receives costs that much anyway;
  - the peak memory of a process making that sweep with one column and with
    all of them, and a velnor.frame() of its diameters, against what the
    arrays hold; and for comparison pandas.DataFrame(velnor.table(...)),
    which copies them;
  - 2,000 tables of one row at threads=1024 against threads=1: no more
    workers than a table has shares of rows.

Fails only if a sweep or a frame takes more memory than its arrays and the
process did before it, give or take 10 % and a few MiB: memory is the
arrays and no more.
"""
import os
import subprocess
import sys
import time
import timeit

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
sys.path.insert(0, os.path.join(build, "python"))
import velnor  # noqa: E402

SWEEP = (10, 1e6, 10**6)
ROWS = 10**6

# A process that makes the sweep and prints its peak resident memory
# (VmHWM, in KiB) before and after, and the bytes its arrays hold.
MEMORY = """
import sys
sys.path.insert(0, sys.argv[1])
import numpy, velnor
def peak():
    with open("/proc/self/status") as f:
        return next(int(line.split()[1]) for line in f if line.startswith("VmHWM:"))
d = velnor.sweep(10, 1e6, 10**6, ["diameter_m"])["diameter_m"]
velnor.frame(d[:10])
before = peak()
if sys.argv[2] == "frame":
    arrays = velnor.frame(d).memory_usage(index=False).sum()
elif sys.argv[2] == "DataFrame":
    import pandas
    arrays = pandas.DataFrame(velnor.table(d)).memory_usage(index=False).sum()
else:
    columns = None if sys.argv[2] == "all" else [sys.argv[2]]
    arrays = sum(a.nbytes for a in velnor.sweep(10, 1e6, 10**6, columns=columns).values())
print(before, peak(), arrays)
"""


def seconds(run):
    start = time.perf_counter()
    run()
    return time.perf_counter() - start


def main():
    table = os.path.join(build, "velnor-table")
    args = [table, "--from=10", "--to=1e6", "--steps=1000000"]
    velnor.sweep(10, 20, 2)
    print(f"velnor.sweep(10, 1e6, 10**6), all columns, against velnor-table {' '.join(args[1:])} > /dev/null")
    native = seconds(lambda: subprocess.run(args, stdout=subprocess.DEVNULL, check=True))
    threads = len(os.sched_getaffinity(0))
    own = seconds(lambda: velnor.sweep(*SWEEP))
    one = seconds(lambda: velnor.sweep(*SWEEP, threads=1))
    print(f"  velnor-table:          {native:6.2f} s, {ROWS / native:12,.0f} rows/s")
    print(f"  module, {threads:2d} threads:    {own:6.2f} s, {ROWS / own:12,.0f} rows/s, {native / own:5.1f} times")
    print(f"  module, one thread:    {one:6.2f} s, {ROWS / one:12,.0f} rows/s, {native / one:5.1f} times")

    calls = 20000
    best = min(timeit.repeat(lambda: velnor.evaluate(7000.0), number=calls, repeat=7)) / calls
    figures = velnor.evaluate(7000.0)
    names, values = list(figures), [float(v) for v in figures.values()]
    built = min(timeit.repeat(lambda: dict(zip(names, values)), number=calls, repeat=7)) / calls
    print(f"velnor.evaluate(7000.0): {best * 1e6:.2f} us a call (best of 7 runs of {calls:,}); "
          f"dict(zip(names, values)) of its {len(names)} floats {built * 1e6:.2f} us ({best / built:.2f} times)")

    calls = 2000
    one = min(timeit.repeat(lambda: velnor.table([7000], ["mass_kg"], threads=1), number=calls, repeat=3))
    many = min(timeit.repeat(lambda: velnor.table([7000], ["mass_kg"], threads=1024), number=calls, repeat=3))
    print(f"{calls:,} tables of one row: {one:.3f} s at threads=1, {many:.3f} s at threads=1024")

    print("peak memory of a process making velnor.sweep(10, 1e6, 10**6), or a frame of its diameters")
    status = 0
    made = {"mass_kg": "sweep, one column", "all": "sweep, all columns", "frame": "velnor.frame()",
            "DataFrame": "pandas.DataFrame(table())"}
    for what, said in made.items():
        out = subprocess.run([sys.executable, "-c", MEMORY, os.path.join(build, "python"), what],
                             capture_output=True, text=True, check=True).stdout
        before, after, arrays = (int(v) for v in out.split())
        grown = after - before
        print(f"  {said:26} {after:9,} KiB at the end, {before:7,} KiB before, grown {grown:9,} KiB for "
              f"{arrays // 1024:9,} KiB of arrays ({grown / (arrays / 1024):.3f})")
        if what != "DataFrame" and grown > 1.1 * arrays / 1024 + 8192:
            print(f"FAIL: {said} took more memory than its arrays", file=sys.stderr)
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
