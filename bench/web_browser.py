"""bench/web_browser.py PAGE NATIVE_BUILD: velnor.html's speed in headless
Chromium.  Reports figures, it does not time-limit anything: the page's
cost per full cycle (D 2 3 1) against native velnor's on the same input in
the same run (goal at most 2x); how long after navigation the page is ready,
core loaded and the default diameter's figures shown (goal 150 ms); and one
keystroke's update, velnor's lines and tables, the figures explained and the
plots' marker, the time of all its pieces added up (goal 8 ms at the
median, 16 ms at the 95th percentile)."""

import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import Browser  # noqa: E402

PAGE, NATIVE = (os.path.abspath(p) for p in sys.argv[1:3])
# As many cycles as the page keeps the report of whole (64 MiB, some 5.5 KB
# a cycle), so that the page and velnor do the same work.
CYCLES = 10000
WORDS = ["40000", "7000", "380000", "100000", "1500", "300", "500", "28000"]
INPUT = "".join(f"{WORDS[i % 8]} 2 3 1\n" for i in range(CYCLES)) + "0\n"


def native_cycle():
    best = float("inf")
    with tempfile.TemporaryDirectory() as d:
        for _ in range(5):
            start = time.perf_counter()
            subprocess.run([os.path.join(NATIVE, "velnor")], input=INPUT.encode(), cwd=d,
                           stdout=subprocess.DEVNULL, check=True)
            best = min(best, time.perf_counter() - start)
    return best / CYCLES


def main():
    ready, plotted, again = [], [], []
    for _ in range(5):
        b = Browser(1280, 900)
        try:
            b.open("file://" + PAGE)
            mark = "return performance.getEntriesByName(arguments[0])[0].startTime"
            ready.append(b.driver.execute_script(mark, "velnor-figures"))
            plotted.append(b.driver.execute_script(mark, "velnor-plots"))
            b.open("file://" + PAGE)  # a second visit, the browser warm
            again.append(b.driver.execute_script(mark, "velnor-figures"))
        finally:
            b.close()
    b = Browser(1280, 900)
    try:
        b.open("file://" + PAGE)
        b.driver.set_script_timeout(120)
        page = b.driver.execute_script("""
            const input = arguments[0];
            let best = Infinity;
            for (let i = 0; i < 5; i++) {
                const t = performance.now();
                if (velnor.session(input).status !== 0) throw new Error('the cycles pass the bound');
                best = Math.min(best, performance.now() - t);
            }
            return best / 1000;""", INPUT) / CYCLES
        native = native_cycle()
        keys = b.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const field = document.getElementById('diameter');
            document.getElementById('show-dt').click();
            document.getElementById('show-hli').click();
            const words = ['7', '70', '700', '7000', '7000x', '1', '15', '150', '1500', '1500 km', 'a', '28000'];
            const times = [];
            // The page writes an update in pieces (the rows explained a group
            // a frame, the marker a plot a task), each timed as velnor-update.
            const pending = () => document.getElementById('readable').dataset.pending !== undefined ||
                document.getElementById('plots-heading').dataset.pending !== undefined;
            (async () => {
                for (let i = 0; i < 240; i++) {
                    field.value = words[i % words.length];
                    performance.clearMeasures('velnor-update');
                    field.dispatchEvent(new Event('input'));
                    do await new Promise((r) => setTimeout(r, 5)); while (pending());
                    times.push(performance.getEntriesByName('velnor-update').reduce((a, e) => a + e.duration, 0));
                }
                done(times);
            })();""")
    finally:
        b.close()
    us = lambda t: f"{t * 1e6:.2f} us"  # noqa: E731
    print(f"full cycle (D 2 3 1), {CYCLES} cycles: native velnor {us(native)}, "
          f"velnor.session in Chromium {us(page)}: {page / native:.2f}x (goal at most 2x)")
    print(f"ready (core loaded, figures shown) after navigation, fresh browser: median "
          f"{statistics.median(ready):.1f} ms, slowest {max(ready):.1f} ms of {len(ready)} (goal 150 ms); "
          f"second visit: median {statistics.median(again):.1f} ms; plots drawn: median "
          f"{statistics.median(plotted):.1f} ms")
    keys.sort()
    print(f"one keystroke's update (figures, figures explained, tables, plot marker): median "
          f"{statistics.median(keys):.2f} ms, 95th percentile {keys[len(keys) * 95 // 100]:.2f} ms, slowest "
          f"{keys[-1]:.2f} ms of {len(keys)} (goal 8 ms at the median, 16 ms at the 95th percentile)")


if __name__ == "__main__":
    main()
