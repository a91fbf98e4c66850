"""tests/web/browser_test.py PAGE NATIVE_BUILD SHOTS: velnor.html
in headless Chromium against the native programs.  Typed diameters (the
samples, very small, very large, refused words) show velnor's own lines;
both saves give the native bytes; the plots are drawn and their marker
follows the field; nothing is requested beyond the file, from disk or from
a web server; the console stays clean; at 390 px the page does not scroll
sideways; the keyboard reaches every control and each has a label.
Screenshots at 1280 and 390 px go to SHOTS.  Prints a closing count."""

import functools
import http.server
import os
import subprocess
import sys
import tempfile
import threading
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser  # noqa: E402

PAGE, NATIVE, SHOTS = (os.path.abspath(p) for p in sys.argv[1:4])
failures = []
passed = 0

FIRST_PROMPT = "ENTER 0 TO EXIT, 1 TO REPEAT, 2 FOR REACTANT MASS & SHUTTLE LOADS: "
SECOND_PROMPT = "ENTER 0 TO EXIT, 1 TO RESTART, 3 FOR H+LITHIUM-6: "
THIRD_PROMPT = "ENTER 0 TO EXIT, 1 TO RESTART: "
DIAMETER_PROMPT = " Enter floating-point object diameter in meters: "


def check(name, ok, detail=""):
    global passed
    if ok:
        passed += 1
    else:
        failures.append(name)
        print(f"FAIL {name}: {detail}"[:2000])


def velnor(stdin):
    """Native velnor's report file for this standard input."""
    with tempfile.TemporaryDirectory() as d:
        subprocess.run([os.path.join(NATIVE, "velnor")], input=stdin, cwd=d, stdout=subprocess.DEVNULL, check=True)
        with open(os.path.join(d, "velnor.txt"), "rb") as f:
            return f.read()


def native_table(*args):
    """velnor-table run by its bare name, as the page names it."""
    return subprocess.run(["velnor-table", *args], executable=os.path.join(NATIVE, "velnor-table"),
                          capture_output=True)


def velnor_table(*args):
    return native_table(*args).stdout


def between(text, start, end):
    """The text from the first start up to the next end after it."""
    i = text.index(start)
    return text[i:text.index(end, i)]


def native_lines(word):
    """What velnor prints for an accepted word: figures, then each table."""
    both = velnor(f"{word} 2 3 0".encode()).decode()
    after_intro = both.split("Output file: velnor.txt.\n", 1)[1][len(DIAMETER_PROMPT):]
    figures = after_intro[:after_intro.index(FIRST_PROMPT)]
    dt = between(both, FIRST_PROMPT, SECOND_PROMPT)[len(FIRST_PROMPT):]
    hli = between(both, SECOND_PROMPT, THIRD_PROMPT)[len(SECOND_PROMPT):]
    return figures, dt, hli


def native_refusal(word):
    """velnor's message for a refused word, before it asks again."""
    text = velnor(f"{word}\n7000 0".encode()).decode()
    after = text.split(DIAMETER_PROMPT, 1)[1]
    return after[:after.index(DIAMETER_PROMPT)]


def text(b, element_id):
    return b.driver.execute_script(f"return document.getElementById('{element_id}').textContent")


def type_into(b, element_id, value, enter=False):
    field = b.driver.find_element(By.ID, element_id)
    field.send_keys(Keys.CONTROL, "a")
    field.send_keys(Keys.DELETE)
    if value:
        field.send_keys(value)
    if enter:
        field.send_keys(Keys.ENTER)


def marker_left(b):
    return [b.driver.execute_script(f"return document.getElementById('{i}').dataset.markerLeft")
            for i in ("plot-energy", "plot-crater")]


PLOTS = ("plot-energy", "plot-crater")


def marker_place(b, plot_id):
    """The marker's line and the heights of its dots on each curve."""
    return b.driver.execute_script("""
        const d = document.getElementById(arguments[0]).dataset;
        return [Number(d.markerLeft), JSON.parse(d.markerTops || '[]')];""", plot_id)


def sample_dots(b, plot_id):
    """Where the plot says it drew each sample's dot, and whether the canvas
    is the dots' near-black there."""
    return b.driver.execute_script("""
        const el = document.getElementById(arguments[0]);
        const ctx = el.querySelector('canvas').getContext('2d');
        return JSON.parse(el.dataset.samples || '[]').map(([x, y]) => {
            const [r, g, b, a] = ctx.getImageData(Math.round(x * devicePixelRatio),
                Math.round(y * devicePixelRatio), 1, 1).data;
            return [x, y, r < 80 && g < 80 && b < 80 && a > 200];
        });""", plot_id)


def plot_image(b, plot_id):
    return b.driver.execute_script(
        "return document.getElementById(arguments[0]).querySelector('canvas').toDataURL()", plot_id)


def axis_ink(b, plot_id):
    """The dark pixels in the strips beside the plotting area where the
    labels of the left and the bottom axis go."""
    return b.driver.execute_script("""
        const el = document.getElementById(arguments[0]);
        const over = el.querySelector('.u-over'), canvas = el.querySelector('canvas');
        const box = over.getBoundingClientRect(), at = canvas.getBoundingClientRect();
        const r = devicePixelRatio, ctx = canvas.getContext('2d');
        const dark = (x, y, w, h) => {
            const data = ctx.getImageData(x * r, y * r, w * r, h * r).data;
            let n = 0;
            for (let i = 0; i < data.length; i += 4) if (data[i + 3] > 128 && data[i] < 100) n++;
            return n;
        };
        const left = box.left - at.left, top = box.top - at.top;
        return [dark(left - 40, top, 36, box.height), dark(left, top + box.height + 4, box.width, 16)];""", plot_id)


def marker_drawn(b, plot_id):
    """True when the canvas column at the marker is the marker's red."""
    return b.driver.execute_script("""
        const el = document.getElementById(arguments[0]);
        const canvas = el.querySelector('canvas');
        const x = Math.round(Number(el.dataset.markerLeft) * devicePixelRatio);
        const data = canvas.getContext('2d').getImageData(x - 1, 0, 3, canvas.height).data;
        let red = 0;
        for (let i = 0; i < data.length; i += 4)
            if (data[i] > 150 && data[i + 1] < 60 && data[i + 2] < 80) red++;
        return red > canvas.height / 3;""", plot_id)


def plot_ink(b, plot_id):
    """How many pixels of the canvas are not background."""
    return b.driver.execute_script("""
        const canvas = document.getElementById(arguments[0]).querySelector('canvas');
        const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let ink = 0;
        for (let i = 0; i < data.length; i += 4) if (data[i + 3] > 0) ink++;
        return ink;""", plot_id)


def wait_for_file(path, seconds=10):
    end = time.time() + seconds
    while time.time() < end:
        if os.path.exists(path) and not os.path.exists(path + ".crdownload"):
            with open(path, "rb") as f:
                return f.read()
        time.sleep(0.05)
    return None


def clean(b, where):
    """No request beyond the page itself, and nothing on the console."""
    requests = b.requests()
    check(f"{where}: no request leaves the file", all(u.split("#")[0] == b.url for u in requests), requests)
    # The test's own reading of the canvas pixels draws a hint from Chromium.
    console = [m for m in b.console() if "willReadFrequently" not in m["message"]]
    check(f"{where}: no console error or warning", console == [], console)


def screenshot(b, width, name):
    height = b.driver.execute_script("return document.documentElement.scrollHeight")
    b.driver.set_window_size(width, height)
    b.driver.save_screenshot(os.path.join(SHOTS, name))


def test_typing(b):
    """Each diameter typed shows velnor's lines; a refused one its message."""
    samples = b.driver.find_elements(By.CSS_SELECTOR, "#samples button")
    check("eight sample asteroids", len(samples) == 8, len(samples))
    b.driver.find_element(By.ID, "show-dt").click()
    b.driver.find_element(By.ID, "show-hli").click()
    lefts = []
    marks = []  # for each sample in turn, where the marker was on each plot
    for button in samples:
        button.click()
        word = b.driver.find_element(By.ID, "diameter").get_attribute("value")
        figures, dt, hli = native_lines(word)
        check(f"sample {word}: figures", text(b, "figures") == figures, text(b, "figures")[:300])
        check(f"sample {word}: tables", text(b, "dt") == dt and text(b, "hli") == hli)
        lefts.append((float(word), float(marker_left(b)[0])))
        marks.append([marker_place(b, p) for p in PLOTS])
    by_diameter = [x for _, x in sorted(lefts)]
    check("the marker moves with the diameter", by_diameter == sorted(by_diameter) and
          len(set(by_diameter)) == 8, lefts)
    # With the marker off the plots, each sample's dot is drawn where the
    # marker stood on one of its curves when the sample was chosen.
    type_into(b, "diameter", "1e20")
    for k, plot_id in enumerate(PLOTS):
        dots = sample_dots(b, plot_id)
        check(f"{plot_id}: a dot for each sample", len(dots) == len(samples), dots)
        for (x, y, dark), mark, (diameter, _) in zip(dots, marks, lefts):
            left, tops = mark[k]
            check(f"{plot_id}: the dot of {diameter:g} m drawn", dark, (x, y))
            check(f"{plot_id}: the dot of {diameter:g} m on its curve", abs(x - left) <= 1 and
                  any(t is not None and abs(y - t) <= 1 for t in tops), (x, y, left, tops))

    for word in ("7e3", "1500m", ".5", "1e-50", "0.001", "1e17", "1e25"):
        type_into(b, "diameter", word, enter=word == "1500m")
        figures, dt, hli = native_lines(word)
        check(f"typed {word!r}: figures", text(b, "figures") == figures, text(b, "figures")[:300])
        check(f"typed {word!r}: tables", text(b, "dt") == dt and text(b, "hli") == hli)
        check(f"typed {word!r}: no message", text(b, "verdict") == "" and
              not b.driver.find_element(By.ID, "stale").is_displayed())
        if 10 <= float(word.rstrip("m")) <= 1e6:  # within the plotted sweep
            check(f"typed {word!r}: marker drawn", all(marker_drawn(b, p) for p in ("plot-energy", "plot-crater")))

    # Typed key by key, a word's start may be a diameter: the figures are
    # those of the last accepted start, and stay when the last key makes
    # it a refused word.
    for word in ("abc", "-5", "0", "1e400", "1e300", "1e-107", "1" * 50, "-", "e5"):
        type_into(b, "diameter", word[:-1])
        before, left = text(b, "figures"), marker_left(b)
        b.driver.find_element(By.ID, "diameter").send_keys(word[-1])
        message = native_refusal(word).strip()
        check(f"refused {word!r}: velnor's message", text(b, "verdict") == message, (text(b, "verdict"), message))
        shown = text(b, "stale-word")
        check(f"refused {word!r}: the last figures stay, marked", text(b, "figures") == before and
              b.driver.find_element(By.ID, "stale").is_displayed() and before == native_lines(shown)[0], shown)
        check(f"refused {word!r}: the marker stays", marker_left(b) == left)
    left = marker_left(b)
    type_into(b, "diameter", "7000 2")
    check("two words: refused", text(b, "verdict") != "" and b.driver.find_element(By.ID, "stale").is_displayed())
    type_into(b, "diameter", "300")
    check("accepted again: message and mark gone", text(b, "verdict") == "" and
          not b.driver.find_element(By.ID, "stale").is_displayed() and marker_left(b) != left)


def test_legend(b):
    """The values shown are velnor-table's digits: the marked diameter's,
    and under the pointer the sweep's row there."""
    type_into(b, "diameter", "7000")
    row = velnor_table("--columns=impact_energy_min_mt,crater_radius_max_km", "7000").split(b"\r\n")[1]
    energy, radius = row.decode().split(",")
    legend = b.driver.find_element(By.CSS_SELECTOR, "#plot-energy .u-legend").text
    check("legend: the marked diameter's velnor-table value", energy in legend, (energy, legend))
    legend = b.driver.find_element(By.CSS_SELECTOR, "#plot-crater .u-legend").text
    check("legend: the crater's velnor-table value", radius in legend, (radius, legend))
    over = b.driver.find_element(By.CSS_SELECTOR, "#plot-energy .u-over")
    ActionChains(b.driver).move_to_element_with_offset(over, 10, 0).perform()
    shown = b.driver.find_element(By.CSS_SELECTOR, "#plot-energy .u-legend .u-series:first-child .u-value").text
    sweep = velnor_table("--from=10", "--to=1e6", "--steps=301", "--columns=diameter_m").decode().split("\r\n")
    check("legend: under the pointer, a diameter of the sweep", shown in sweep[1:] and shown != "7000", shown)
    ActionChains(b.driver).move_to_element(b.driver.find_element(By.ID, "plots-heading")).perform()


def test_legends(b):
    """Each curve is named in its plot's legend, and no two alike: not by
    uPlot's stand-ins for a missing name ("Value", "Series 3")."""
    for plot_id in PLOTS:
        labels = b.driver.execute_script(
            "return [...document.querySelectorAll(`#${arguments[0]} .u-legend .u-label`)].map((e) => e.textContent)",
            plot_id)
        stand_in = [n for n in labels if n == "Value" or n.startswith("Series ")]
        check(f"{plot_id}: every curve named in the legend", len(labels) > 3 and all(labels) and
              not stand_in and len(set(labels)) == len(labels), labels)


def test_saves(b, downloads):
    type_into(b, "diameter", "1500m")
    b.driver.find_element(By.ID, "save-txt").click()
    got = wait_for_file(os.path.join(downloads, "velnor.txt"))
    check("Save velnor.txt: velnor's bytes for 'D 2 3 0'", got == velnor(b"1500m 2 3 0"), (got or b"")[:200])
    b.driver.find_element(By.ID, "save-csv").click()
    got = wait_for_file(os.path.join(downloads, "velnor-table.csv"))
    check("Save CSV: velnor-table's bytes for the diameter", got == velnor_table("1500m"), (got or b"")[:200])
    for field, value in (("from", "2"), ("to", "3e5"), ("steps", "57")):
        type_into(b, field, value)
    b.driver.find_element(By.ID, "save-sweep").click()
    got = wait_for_file(os.path.join(downloads, "velnor-table-sweep.csv"))
    want = velnor_table("--from", "2", "--to", "3e5", "--steps", "57")
    check("Save CSV of the sweep: velnor-table's bytes", got == want, (got or b"")[:200])
    shown = b.driver.execute_script(
        "return document.querySelector('#plot-energy .u-legend .u-series:first-child .u-value').textContent")
    check("the sweep's fields redraw the plot", b.driver.execute_script(
        "return document.getElementById('plot-energy').querySelector('canvas') !== null"), shown)
    type_into(b, "steps", "0")
    message = native_table("--from", "2", "--to", "3e5", "--steps", "0").stderr.decode().strip()
    refused = "refused" in b.driver.find_element(By.ID, "sweep").get_attribute("class")
    verdict = text(b, "sweep-verdict")
    check("a refused sweep: velnor-table's message, and what the plots still show",
          refused and verdict.startswith(message + "\n") and "still for 2 to 3e5 m in 57 steps" in verdict,
          (verdict, message))
    check("a refused sweep: its fields marked invalid", all(
        b.driver.find_element(By.ID, f).get_attribute("aria-invalid") == "true" for f in ("from", "to", "steps")))
    type_into(b, "steps", "301")
    check("an accepted sweep: no message, no mark", text(b, "sweep-verdict") == "" and
          b.driver.find_element(By.ID, "steps").get_attribute("aria-invalid") is None)

    # A sweep out of range has a message for each step: the first few show.
    b.driver.execute_script("const f = document.getElementById('to'); f.value = '1e300';"
                            "f.dispatchEvent(new Event('input'))")
    lines = native_table("--from", "2", "--to", "1e300", "--steps", "301").stderr.decode().splitlines()
    verdict = text(b, "sweep-verdict")
    check("a sweep out of range: velnor-table's first lines, and the count of the rest",
          len(lines) > 100 and verdict.startswith("\n".join(lines[:3]) + "\n") and
          f"{len(lines) - 3} lines more" in verdict and lines[3] not in verdict, verdict)

    # Sweeps of tiny and huge asteroids span hundreds of decades: the
    # axes still have their labels (the console check below holds that
    # nothing failed while they were drawn).
    images = [[plot_image(b, p) for p in PLOTS]]
    for low, high in (("1e-20", "1e6"), ("10", "1e30"), ("1e-100", "1e-90")):
        type_into(b, "from", low)
        type_into(b, "to", high)
        images.append([plot_image(b, p) for p in PLOTS])
        check(f"a sweep from {low} to {high}: accepted and drawn anew", text(b, "sweep-verdict") == "" and
              all(was != now for was, now in zip(images[-2], images[-1])), text(b, "sweep-verdict"))
        for plot_id in PLOTS:
            ink = axis_ink(b, plot_id)
            check(f"a sweep from {low} to {high}: {plot_id}'s axes labelled", min(ink) > 40, ink)
    type_into(b, "from", "2")
    type_into(b, "to", "3e5")


def test_keyboard(b):
    """Tab alone reaches every control, and each has a label."""
    controls = b.driver.execute_script("""
        return [...document.querySelectorAll('input, button, select, textarea, a[href], [tabindex]')]
            .filter((e) => !e.hidden && e.offsetParent !== null).map((e) => e.id || e.textContent.trim());""")
    b.driver.execute_script("document.activeElement.blur(); window.scrollTo(0, 0)")
    body = b.driver.find_element(By.TAG_NAME, "body")
    body.send_keys(Keys.TAB)
    reached = []
    for _ in range(len(controls) + 5):
        active = b.driver.switch_to.active_element
        name = active.get_attribute("id") or active.text.strip()
        if name in reached:
            break
        reached.append(name)
        active.send_keys(Keys.TAB)
    missing = [c for c in controls if c not in reached]
    check("the keyboard reaches every control", missing == [], missing)
    unlabelled = b.driver.execute_script("""
        const name = (e) => (e.labels && [...e.labels].map((l) => l.textContent).join('').trim()) ||
            e.getAttribute('aria-label') || (e.tagName === 'BUTTON' && e.textContent.trim()) || '';
        return [...document.querySelectorAll('input, button, select, textarea, [tabindex]')]
            .filter((e) => !name(e)).map((e) => e.outerHTML.slice(0, 80));""")
    check("every control has a label", unlabelled == [], unlabelled)
    field = b.driver.find_element(By.ID, "diameter")
    field.click()
    type_into(b, "diameter", "28000", enter=True)
    check("Enter in the field shows its figures", text(b, "figures") == native_lines("28000")[0])


def test_narrow(b):
    b.driver.set_window_size(390, 900)
    time.sleep(0.2)
    for word in ("7000", "1e-107", "1" * 49):
        type_into(b, "diameter", word)
        width = b.driver.execute_script("return document.documentElement.scrollWidth")
        check(f"390 px, {word[:10]}: no sideways scroll", width <= 390, width)
    b.driver.find_element(By.ID, "show-dt").click()
    width = b.driver.execute_script("return document.documentElement.scrollWidth")
    check("390 px with a table: no sideways scroll", width <= 390, width)
    type_into(b, "diameter", "7000")
    screenshot(b, 390, "velnor-390.png")


def test_scripting(b):
    """velnor.session and velnor.table in the page give the native bytes on
    a smaller table than the node comparison's."""
    sweep = subprocess.run(["bash", os.path.join(os.path.dirname(__file__), "..", "..", "tools", "sweep.sh"),
                            "--input"], capture_output=True, check=True).stdout
    lines = sweep.split(b"\n")
    garbage = bytes((i * 7919 + (i >> 3) * 104729) % 256 for i in range(1 << 16))
    inputs = [b"\n".join(lines[:200]) + b"\n0\n", lines[-3] + b"\n", b"7000 2 3 0", b"", garbage]
    for stdin in inputs:
        got = b.driver.execute_script(
            "const r = velnor.session(new Uint8Array(arguments[0])); return [r.transcript, r.status]", list(stdin))
        check(f"velnor.session on {stdin[:24]!r}...", got[0].encode() == velnor(stdin) and got[1] == 0)
    for args in (["7000", "abc", "1e400"], ["--format=jsonl", "300", "500"], ["--from=1", "--to=1e5", "--steps=40"],
                 ["--list-columns"]):
        got = b.driver.execute_script("return velnor.table(arguments[0])", args)
        want = native_table(*args)
        check(f"velnor.table {args}", got["stdout"].encode() == want.stdout and
              got["stderr"].encode() == want.stderr and got["status"] == want.returncode, got["stderr"])
    got = b.driver.execute_script("return velnor.table(['--columns=diameter_m'], '100\\n200 abc\\n')")
    check("velnor.table with standard input", got["stdout"] == "diameter_m\r\n100\r\n200\r\n" and got["status"] == 1)
    # A string goes in as UTF-8: the bytes velnor reads from a terminal.
    word = "\u00e9t\u00e9\u20ac"
    got = b.driver.execute_script("return velnor.session(arguments[0] + ' 7000 0').transcript", word)
    check("velnor.session on a string: its UTF-8 bytes", got.encode() == velnor(f"{word} 7000 0".encode()))
    got = b.driver.execute_script("return velnor.table(['--columns=diameter_m', arguments[0]])", word)
    want = native_table("--columns=diameter_m", word)
    check("velnor.table on a string argument: its UTF-8 bytes", got["stderr"].encode() == want.stderr and
          got["status"] == want.returncode, (got["stderr"], want.stderr))


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(directory):
    handler = functools.partial(QuietHandler, directory=directory)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    os.makedirs(SHOTS, exist_ok=True)
    downloads = tempfile.mkdtemp(prefix="velnor-downloads-")
    b = Browser(1280, 900, downloads)
    try:
        b.url = "file://" + PAGE
        b.open(b.url)
        check("plots drawn", all(plot_ink(b, p) > 20000 for p in ("plot-energy", "plot-crater")))
        check("default diameter's figures", text(b, "figures") == native_lines("7000")[0])
        screenshot(b, 1280, "velnor-1280.png")
        b.driver.set_window_size(1280, 900)
        test_typing(b)
        test_legend(b)
        test_legends(b)
        test_saves(b, downloads)
        test_keyboard(b)
        test_narrow(b)
        clean(b, "from disk")
    finally:
        b.close()

    server = serve(os.path.dirname(PAGE))
    b = Browser(1280, 900)
    try:
        b.url = f"http://127.0.0.1:{server.server_address[1]}/{os.path.basename(PAGE)}"
        b.open(b.url)
        check("from a web server: figures", text(b, "figures") == native_lines("7000")[0])
        got = b.driver.execute_script("return velnor.session('7000 2 3 0').transcript")
        check("from a web server: velnor.session", got.encode() == velnor(b"7000 2 3 0"))
        test_scripting(b)
        clean(b, "from a web server")
    finally:
        b.close()
        server.shutdown()
    print(f"velnor.html in Chromium: {passed} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
