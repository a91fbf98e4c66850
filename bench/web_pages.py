"""bench/web_pages.py PAGE... [--visits N]: pages of velnor.html measured
against each other in one run, in headless Chromium: each file's bytes and
its bytes gzipped (as a server sends it), the median time the core takes
to load (from mark velnor-start, the modules running, to velnor-core), and
from navigation the median and slowest time to the page ready
(velnor-figures, the field's figures shown; goal 150 ms), a fresh browser
for each visit, the pages in turn so that the machine's load falls
on each alike.  Figures, not limits: it fails nothing."""

import argparse
import gzip
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import Browser  # noqa: E402

MARKS = ("velnor-start", "velnor-core", "velnor-figures")


def visit(page):
    """The marks' times in ms after navigation, on one fresh browser."""
    b = Browser(1280, 900)
    try:
        b.open("file://" + page)
        mark = "return performance.getEntriesByName(arguments[0])[0].startTime"
        return [b.driver.execute_script(mark, name) for name in MARKS]
    finally:
        b.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("pages", nargs="+")
    parser.add_argument("--visits", type=int, default=15)
    options = parser.parse_args()
    pages = [os.path.abspath(p) for p in options.pages]
    times = {page: [] for page in pages}
    for _ in range(options.visits):
        for page in pages:
            times[page].append(visit(page))
    for page in pages:
        with open(page, "rb") as f:
            data = f.read()
        start, core, ready = zip(*times[page])
        loading = [c - s for s, c in zip(start, core)]
        print(f"{page}: {len(data):,} bytes, {len(gzip.compress(data, 9, mtime=0)):,} gzipped; "
              f"the core loads in {statistics.median(loading):.1f} ms (median), "
              f"ready median {statistics.median(ready):.1f} ms (slowest {max(ready):.1f}) "
              f"of {len(ready)} visits")


if __name__ == "__main__":
    main()
