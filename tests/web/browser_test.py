"""velnor.html in headless Chromium against the native programs, a test for
each behaviour, each on the page loaded afresh (conftest.py): typed
diameters (the samples, very small, very large, refused words) show
velnor's own lines; the figures explained hold velnor-table's values as
printf's %.3e rounds them; the saves give the native bytes; the plots are
drawn, their marker follows the field, their legends, keys and touch read
the values, and they fit the sweep, each sample's label clear of the
marker and the curves; the sweep takes effect on a pause and says what is
wrong in its own words, and its garbage is collected in short pauses; the
address keeps the state, back and forward move between diameters; nothing
is requested beyond the file, from disk or from a web server, and the
console stays clean; at 390 px the page does not scroll sideways and its
targets are 44 px; dark and print are laid out, the printed pages broken
where a reader expects; axe-core finds no WCAG 2.1 A or AA violation; the
scripting interface refuses with TypeErrors.  Screenshots at 1280 and 390
px, light and dark, and of the print view go to the screenshots' folder.

    VELNOR_PAGE=build-web/velnor.html VELNOR=build/velnor \\
    VELNOR_TABLE=build/velnor-table python3 -m pytest tests/web/browser_test.py"""

import base64
import functools
import gzip
import html
import http.server
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

import pytest
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser  # noqa: E402
from conftest import assert_clean  # noqa: E402
from reader import given_text, reader_number  # noqa: E402

# The native programs, checked by conftest.py.
VELNOR = os.path.abspath(os.environ.get("VELNOR", "velnor"))
VELNOR_TABLE = os.path.abspath(os.environ.get("VELNOR_TABLE", "velnor-table"))
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
AXE = os.path.join(ROOT, "web", "node_modules", "axe-core", "axe.min.js")

FIRST_PROMPT = "ENTER 0 TO EXIT, 1 TO REPEAT, 2 FOR REACTANT MASS & SHUTTLE LOADS: "
SECOND_PROMPT = "ENTER 0 TO EXIT, 1 TO RESTART, 3 FOR H+LITHIUM-6: "
THIRD_PROMPT = "ENTER 0 TO EXIT, 1 TO RESTART: "
DIAMETER_PROMPT = " Enter floating-point object diameter in meters: "
PLOTS = ("plot-energy", "plot-crater", "plot-dust")
# The page's words for a field that is not one number, and for one empty.
ONE_NUMBER = "\u201c7 000\u201d has marks between its digits: type 7000."
TYPE_A_NUMBER = "Type a diameter in metres, or in kilometres with km after it: 7000, 7e3 or 7 km."
# What the plots show until the sweep's fields change.
STILL_DEFAULT = "still for 10 m to 1 million m in 301 steps"


def velnor(stdin):
    """Native velnor's report file for this standard input."""
    with tempfile.TemporaryDirectory() as d:
        subprocess.run([VELNOR], input=stdin, cwd=d, stdout=subprocess.DEVNULL, check=True)
        with open(os.path.join(d, "velnor.txt"), "rb") as f:
            return f.read()


def native_table(*args):
    """velnor-table run by its bare name, as the page names it."""
    return subprocess.run(["velnor-table", *args], executable=VELNOR_TABLE,
                          capture_output=True)


def velnor_table(*args):
    return native_table(*args).stdout


def native_row(word):
    """velnor-table's csv row for a word: each column's text as printed."""
    lines = velnor_table(word).decode().split("\r\n")
    return dict(zip(lines[0].split(","), lines[1].split(",")))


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


def written(value):
    """A value as the page writes it: printf's %.3e digits (Python's %
    rounds the exact binary value as glibc does), for a reader
    (tests/web/reader.py)."""
    return reader_number(value)


def js(b, script, *args):
    return b.driver.execute_script(script, *args)


def text(b, element_id):
    return js(b, f"return document.getElementById('{element_id}').textContent")


def shown(b, element_id):
    return b.driver.find_element(By.ID, element_id).is_displayed()


def settled(b):
    """Waits until the page has written all of an update: the rows
    explained (a group a frame) and the plots' marker (a plot a task)."""
    wait_for(b, "return document.getElementById('readable').dataset.pending === undefined &&"
                "document.getElementById('plots-heading').dataset.pending === undefined", 5)


def type_into(b, element_id, value, enter=False):
    field = b.driver.find_element(By.ID, element_id)
    field.send_keys(Keys.CONTROL, "a")
    field.send_keys(Keys.DELETE)
    if value:
        field.send_keys(value)
    if enter:
        field.send_keys(Keys.ENTER)
    settled(b)


def wait_for(b, script, seconds=10, *args):
    """Waits until the script returns something true; returns it, or None."""
    end = time.time() + seconds
    while time.time() < end:
        got = js(b, script, *args)
        if got:
            return got
        time.sleep(0.02)
    return None


def sweep_drawn(b, words):
    """Waits until the plots show the sweep of these three words."""
    return wait_for(b, "const s = document.getElementById('sweep').dataset;"
                       "return s.shown === arguments[0] && s.pending === undefined", 20, " ".join(words))


def set_sweep(b, start, end, steps):
    """The three sweep fields, each applied with Enter: drawn, or refused."""
    for field, value in (("from", start), ("to", end), ("steps", steps)):
        type_into(b, field, value, enter=True)
    return wait_for(b, "const s = document.getElementById('sweep').dataset;"
                       "return document.getElementById('sweep-verdict').textContent !== '' ||"
                       "(s.shown === arguments[0] && s.pending === undefined)", 20, " ".join((start, end, steps)))


def marker_left(b):
    return [js(b, f"return document.getElementById('{i}').dataset.markerLeft") for i in PLOTS]


def marker_place(b, plot_id):
    """The marker's line and the heights of its dots on each curve."""
    return js(b, """
        const d = document.getElementById(arguments[0]).dataset;
        return [Number(d.markerLeft), JSON.parse(d.markerTops || '[]')];""", plot_id)


def sample_dots(b, plot_id):
    """Where the plot says it drew each sample's dot (in the chart's CSS
    pixels), which sample, and whether the canvas over the curves is the
    dots' near-black there, over the marker too."""
    return js(b, """
        const el = document.getElementById(arguments[0]);
        const canvas = el.querySelector('canvas.marker'), over = el.querySelector('.u-over');
        const ctx = canvas.getContext('2d');
        return JSON.parse(el.dataset.samples || '[]').map(([x, y, i]) => {
            const [r, g, b, a] = ctx.getImageData(Math.round((x - over.offsetLeft) * devicePixelRatio),
                Math.round((y - over.offsetTop) * devicePixelRatio), 1, 1).data;
            return [x, y, i, r < 80 && g < 80 && b < 80 && a > 200];
        });""", plot_id)


def plot_image(b, plot_id):
    return js(b, "return document.getElementById(arguments[0]).querySelector('canvas').toDataURL()", plot_id)


def axis_ink(b, plot_id):
    """The pixels in the strips beside the plotting area where the labels of
    the left and the bottom axis go that are the axes' colour."""
    return js(b, """
        const el = document.getElementById(arguments[0]);
        const over = el.querySelector('.u-over'), canvas = el.querySelector('canvas');
        const box = over.getBoundingClientRect(), at = canvas.getBoundingClientRect();
        const r = devicePixelRatio, ctx = canvas.getContext('2d');
        const dark = matchMedia('screen and (prefers-color-scheme: dark)').matches;
        const ink = (x, y, w, h) => {
            const data = ctx.getImageData(x * r, y * r, w * r, h * r).data;
            let n = 0;
            for (let i = 0; i < data.length; i += 4)
                if (data[i + 3] > 128 && (dark ? data[i] > 150 : data[i] < 100)) n++;
            return n;
        };
        const left = box.left - at.left, top = box.top - at.top;
        return [ink(left - 40, top, 36, box.height), ink(left, top + box.height + 4, box.width, 16)];""", plot_id)


def marker_drawn(b, plot_id):
    """True when the marker's canvas, over the plotting area, is the
    marker's red down the column at the marker."""
    return js(b, """
        const el = document.getElementById(arguments[0]);
        const canvas = el.querySelector('canvas.marker'), over = el.querySelector('.u-over');
        if (el.dataset.markerLeft === '' || canvas === null) return false;
        const x = Math.round((Number(el.dataset.markerLeft) - over.offsetLeft) * devicePixelRatio);
        const data = canvas.getContext('2d').getImageData(x - 1, 0, 3, canvas.height).data;
        let red = 0;
        for (let i = 0; i < data.length; i += 4)
            if (data[i] > 150 && data[i + 1] < 100 && data[i + 2] < 140 && data[i + 3] > 200) red++;
        return red > canvas.height / 3;""", plot_id)


def plot_ink(b, plot_id):
    """How many pixels of the canvas are not background."""
    return js(b, """
        const canvas = document.getElementById(arguments[0]).querySelector('canvas');
        const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let ink = 0;
        for (let i = 0; i < data.length; i += 4) if (data[i + 3] > 0) ink++;
        return ink;""", plot_id)


def legend_value(b, plot_id, row=0):
    return js(b, "return document.querySelectorAll(`#${arguments[0]} .u-legend .u-series .u-value`)[arguments[1]]"
                 ".textContent", plot_id, row)


def wait_for_file(path, seconds=10):
    end = time.time() + seconds
    while time.time() < end:
        if os.path.exists(path) and not os.path.exists(path + ".crdownload"):
            with open(path, "rb") as f:
                return f.read()
        time.sleep(0.05)
    return None


def screenshot(b, width, name):
    """The whole page at width, top to bottom, into the screenshots' folder."""
    js(b, "document.activeElement.blur(); window.scrollTo(0, 0)")
    b.driver.set_window_size(width, 900)
    time.sleep(0.2)
    size = b.driver.execute_cdp_cmd("Page.getLayoutMetrics", {})["cssContentSize"]
    shot = b.driver.execute_cdp_cmd("Page.captureScreenshot", {
        "format": "png", "captureBeyondViewport": True,
        "clip": {"x": 0, "y": 0, "width": width, "height": size["height"], "scale": 1}})
    with open(os.path.join(b.shots, name), "wb") as f:
        f.write(base64.b64decode(shot["data"]))


# The curves each plot draws, in the order of the marker's dots on them.
PLOT_COLUMNS = {
    "plot-energy": ("impact_energy_min_mt", "impact_energy_max_mt", "vaporization_per_charge_mt",
                    "melting_per_charge_mt", "fragmentation_mt"),
    "plot-crater": ("crater_radius_min_km", "crater_radius_max_km", "crater_depth_min_km", "crater_depth_max_km"),
    "plot-dust": ("dust_layer_min_m", "dust_layer_max_m"),
}
DEFAULT_SWEEP = ("10", "1e6", "301")


@functools.lru_cache(maxsize=None)
def sample_diameters():
    """The sample asteroids' diameters in velnor's introduction, in its order."""
    intro = velnor(b"0").decode()
    return [float(d) for d in re.findall(r"d = +([0-9.]+) meters", intro)]


@functools.lru_cache(maxsize=None)
def sweep_numbers(start, end, steps):
    """velnor-table's sweep: each column's numbers, by name."""
    lines = velnor_table(f"--from={start}", f"--to={end}", f"--steps={steps}").decode().split("\r\n")
    rows = [line.split(",") for line in lines[1:] if line]
    return {name: [float(r[i]) for r in rows] for i, name in enumerate(lines[0].split(","))}


def segment_distance(a, b_, box):
    """The distance from the segment a b_ to the box [x, y, w, h], 0 if it
    crosses it."""
    x, y, w, h = box
    corners = [(x, y), (x + w, y), (x, y + h), (x + w, y + h)]

    def point_box(p):
        return math.hypot(max(x - p[0], 0, p[0] - x - w), max(y - p[1], 0, p[1] - y - h))

    def point_segment(p):
        dx, dy = b_[0] - a[0], b_[1] - a[1]
        t = 0 if dx == dy == 0 else max(0, min(1, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / (dx * dx + dy * dy)))
        return math.hypot(a[0] + t * dx - p[0], a[1] + t * dy - p[1])

    def cross(p, q, r):
        return (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0])
    if point_box(a) == 0 or point_box(b_) == 0:
        return 0
    for p, q in ((corners[0], corners[3]), (corners[1], corners[2])):  # the diagonals
        if cross(a, b_, p) * cross(a, b_, q) <= 0 and cross(p, q, a) * cross(p, q, b_) <= 0:
            return 0
    return min([point_box(a), point_box(b_)] + [point_segment(c) for c in corners])


def plot_geometry(b, plot_id, sweep, word):
    """Where the plot draws a diameter and a value, in the chart's CSS
    pixels, worked out here: x from the sweep's ends across the drawing,
    From at its left edge and To at its right; y fitted to the marker's dots
    and velnor-table's values for the field's word there (which holds each
    dot on its curve).  Also what the plot left on its element."""
    d = js(b, """const el = document.getElementById(arguments[0]), o = el.querySelector('.u-over');
        return [JSON.parse(el.dataset.labels || '[]'), JSON.parse(el.dataset.samples || '[]'), el.dataset.markerLeft,
                JSON.parse(el.dataset.markerTops || '[]'), [o.offsetLeft, o.offsetTop, o.offsetWidth, o.offsetHeight]]""",
           plot_id)
    labels, dots, left, tops, area = d
    lo, hi = sorted(math.log10(float(v)) for v in sweep[:2])

    def x_of(diameter):
        return area[0] + (math.log10(diameter) - lo) / (hi - lo) * area[2]
    row = native_row(word)
    points = [(math.log10(float(row[c])), t) for c, t in zip(PLOT_COLUMNS[plot_id], tops) if t is not None]
    y_of = None
    if len(points) >= 2:
        mean_v = sum(v for v, _ in points) / len(points)
        mean_t = sum(t for _, t in points) / len(points)
        slope = sum((v - mean_v) * (t - mean_t) for v, t in points) / sum((v - mean_v) ** 2 for v, _ in points)

        def y_of(value):
            return mean_t + slope * (math.log10(value) - mean_v)
        assert all(abs(y_of(10 ** v) - t) < 1 for v, t in points), f"{plot_id}: the marker's dots off their curves"
    return {"labels": labels, "dots": dots, "left": left, "area": area, "x": x_of, "y": y_of}


def labels_clear(b, width, sweep=DEFAULT_SWEEP, word="7000", curves=True):
    """Each plot's sample labels: one for each sample the sweep reaches and
    no other, each inside the drawing, beside its own dot (within 16 px of
    it, nearer it than any other, on none), over no other label, clear of
    the marker's line and, with curves, of every curve as velnor-table's
    rows put it (the marker at word, inside the sweep).  Returns how many
    labels name their sample."""
    low, high = sorted(float(v) for v in sweep[:2])
    reached = [i for i, d in enumerate(sample_diameters()) if low <= d <= high]
    names = 0
    for plot_id in PLOTS:
        g = plot_geometry(b, plot_id, sweep, word)
        labels, dots, area = g["labels"], {i: (x, y) for x, y, i in g["dots"]}, g["area"]
        where = f"{width} px, {plot_id}"
        assert sorted(dots) == reached, f"{where}: the dots of the samples in the sweep: {sorted(dots)}"
        for i, (x, y) in dots.items():
            assert abs(x - g["x"](sample_diameters()[i])) < 1.5, f"{where}: sample {i + 1}'s dot at {x}"
        assert sorted(lab["sample"] for lab in labels) == reached and \
            all(lab["text"].split(" ")[0] == str(lab["sample"] + 1) for lab in labels), f"{where}: {labels}"
        boxes = [lab["box"] for lab in labels]
        assert all(not (p[0] < q[0] + q[2] and q[0] < p[0] + p[2] and p[1] < q[1] + q[3] and q[1] < p[1] + p[3])
                   for i, p in enumerate(boxes) for q in boxes[i + 1:]), f"{where}: labels over labels: {boxes}"
        assert all(x >= area[0] - 1 and y >= area[1] - 1 and x + w <= area[0] + area[2] + 1 and
                   y + h <= area[1] + area[3] + 1 for x, y, w, h in boxes), f"{where}: outside {area}: {boxes}"
        for lab in labels:
            own = box_distance(dots[lab["sample"]], lab["box"])
            others = [box_distance(d, lab["box"]) for i, d in dots.items() if i != lab["sample"]]
            assert own <= 16 ** 2 and all(own < o for o in others) and all(box_distance(d, lab["box"]) > 4
                                                                            for d in dots.values()), \
                f"{where}: {lab} is not beside its dot"
            if g["left"] != "":
                x, _, w, _ = lab["box"]
                assert not x - 2 < float(g["left"]) < x + w + 2, f"{where}: {lab} on the marker at {g['left']}"
        if curves:
            assert g["y"] is not None, f"{where}: no marker to place the curves by"
            numbers = sweep_numbers(*sweep)
            for column in PLOT_COLUMNS[plot_id]:
                line = [(g["x"](d), g["y"](v)) for d, v in zip(numbers["diameter_m"], numbers[column]) if v > 0]
                for lab in labels:
                    near = min(segment_distance(p, q, lab["box"]) for p, q in zip(line, line[1:]))
                    assert near > 1, f"{where}: {lab} on the curve of {column} ({near:.2f} px)"
        names += sum(" " in lab["text"] for lab in labels)
    key = [e.text for e in b.driver.find_elements(By.CSS_SELECTOR, "#sample-key li")]
    assert len(key) == 8 and key[0].startswith("433 Eros, a near-Earth asteroid: 40 km in velnor"), \
        f"{width} px: the key: {key}"
    return names


def test_start(page):
    """From disk: the plots drawn, the default diameter's figures, the
    samples' labels each by its dot, clear of the others, the marker and the
    curves, and at this width half of them or more with the sample's name."""
    assert all(plot_ink(page, p) > 20000 for p in PLOTS)
    assert js(page, "return document.querySelectorAll('.plot-absent').length") == 0
    assert text(page, "figures") == native_lines("7000")[0]
    assert labels_clear(page, 1280) >= 12


def tick_tables(b):
    """Both reactant tables shown."""
    for box in ("show-dt", "show-hli"):
        if not b.driver.find_element(By.ID, box).is_selected():
            b.driver.find_element(By.ID, box).click()


def test_samples(page):
    """Each sample shows velnor's lines and tables and moves the marker;
    each sample's dot is drawn on its curves where the marker stood."""
    b = page
    samples = b.driver.find_elements(By.CSS_SELECTOR, "#samples button")
    assert len(samples) == 8
    # The marker at 7,000 m, the Chicxulub impactor's size: its dot is drawn
    # over the marker, not hidden under it.
    hidden = [(p, i) for p in PLOTS for _, _, i, dark in sample_dots(b, p) if not dark]
    assert hidden == [] and marker_drawn(b, "plot-energy"), hidden
    tick_tables(b)
    lefts = []
    marks = []  # for each sample in turn, where the marker was on each plot
    for button in samples:
        button.click()
        settled(b)
        # The field holds what the button shows, which reads back as its
        # diameter: the figures are velnor's for it.
        word = b.driver.find_element(By.ID, "diameter").get_attribute("value")
        assert word == button.find_element(By.CLASS_NAME, "sample-size").text and text(b, "verdict") == \
            f"Read as {given_text(native_row(word)['diameter_m'])} metres." and not shown(b, "stale"), word
        assert button.get_attribute("aria-pressed") == "true", word
        metres = native_row(word)["diameter_m"]
        figures, dt, hli = native_lines(metres)
        assert text(b, "figures") == figures, word
        assert text(b, "dt") == dt and text(b, "hli") == hli, word
        lefts.append((float(metres), float(marker_left(b)[0])))
        marks.append([marker_place(b, p) for p in PLOTS])
    by_diameter = [x for _, x in sorted(lefts)]
    assert by_diameter == sorted(by_diameter) and len(set(by_diameter)) == 8, lefts
    # With the marker off the plots, each sample's dot is drawn where the
    # marker stood on one of its curves when the sample was chosen.
    type_into(b, "diameter", "1e20")
    for k, plot_id in enumerate(PLOTS):
        dots = sample_dots(b, plot_id)
        assert [i for _, _, i, _ in dots] == list(range(len(samples))), (plot_id, dots)
        for (x, y, _, dark), mark, (diameter, _) in zip(dots, marks, lefts):
            left, tops = mark[k]
            assert dark, f"{plot_id}: the dot of {diameter:g} m drawn at {x}, {y}"
            assert abs(x - left) <= 1 and any(t is not None and abs(y - t) <= 1 for t in tops), \
                f"{plot_id}: the dot of {diameter:g} m on its curve: {(x, y, left, tops)}"


# A 49-character word is a diameter, kept whole: its last digit counts.
@pytest.mark.parametrize("word", ["7e3", "1500m", ".5", "1e-50", "0.001", "1e17", "1e25", "1" * 49, "9" * 47 + ".5"])
def test_typed(page, word):
    """A diameter typed shows velnor's lines and tables, and the marker
    where the sweep reaches it."""
    b = page
    tick_tables(b)
    type_into(b, "diameter", word, enter=word == "1500m")
    figures, dt, hli = native_lines(word)
    assert text(b, "figures") == figures
    assert text(b, "dt") == dt and text(b, "hli") == hli
    number = word.rstrip("m")
    said = "" if "e" not in number else f"Read as {given_text(number)} metres."
    if word.endswith("m"):
        said = f"Read as {given_text(number)} metres."
    assert text(b, "verdict") == said and not shown(b, "stale"), text(b, "verdict")
    if 10 <= float(number) <= 1e6:  # within the plotted sweep
        assert all(marker_drawn(b, p) for p in PLOTS)


# Typed key by key, a word's start may be a diameter: the figures are those
# of the last accepted start, and stay when the last key makes it a refused
# word.
@pytest.mark.parametrize("word", ["abc", "-5", "0", "1e400", "1e300", "1e-107", "1" * 50, "-", "e5"])
def test_refused(page, word):
    """A refused word shows velnor's message; the last figures and the
    marker stay, marked as not the field's."""
    b = page
    type_into(b, "diameter", word[:-1])
    before, left = text(b, "figures"), marker_left(b)
    b.driver.find_element(By.ID, "diameter").send_keys(word[-1])
    message = text(b, "verdict")
    assert message and "meters" not in message and \
        "refused" in b.driver.find_element(By.ID, "verdict").get_attribute("class"), message
    stale = text(b, "stale-word")
    kept = js(b, "return document.getElementById('headline').textContent")
    assert text(b, "figures") == before and shown(b, "stale") and stale.endswith(" m") and \
        f" {stale} across" in kept, stale
    assert "stale" in b.driver.find_element(By.ID, "answer").get_attribute("class")
    assert marker_left(b) == left


@pytest.mark.parametrize("word, verdict", [("", TYPE_A_NUMBER), ("abc", None), ("7 000", ONE_NUMBER)],
                         ids=["emptied", "refused", "two words"])
def test_stale_marks(page, word, verdict):
    """A field emptied or refused: the figures of the last diameter stay,
    each block of them greyed and the note saying whose they are."""
    b = page
    # The whole word at once, as pasted: its prefixes are diameters too.
    js(b, "const f = document.getElementById('diameter'); f.value = arguments[0];"
          "f.dispatchEvent(new Event('input'))", word)
    settled(b)
    assert verdict is None or text(b, "verdict") == verdict, text(b, "verdict")
    marked = js(b, "return ['figures', 'dt', 'hli', 'readable', 'answer']"
                   ".filter((id) => !document.getElementById(id).classList.contains('stale'))")
    assert shown(b, "stale") and text(b, "stale-word") == "7,000 m" and marked == [], marked
    type_into(b, "diameter", "7000")
    assert not shown(b, "stale") and not js(b, "return document.querySelector('.stale') !== null")


def test_readable_again(page):
    """The figures explained follow the field back: a diameter, another,
    then the first again shows the first's values, each written anew."""
    b = page
    first = readable_rows(b)
    type_into(b, "diameter", "8000")
    assert readable_rows(b) != first
    type_into(b, "diameter", "7000")
    assert readable_rows(b) == first


def test_one_number(page):
    """Two words are one number without spaces, not a diameter and menu
    answers; accepted again, the message and the mark go."""
    b = page
    type_into(b, "diameter", "300")
    left = marker_left(b)
    type_into(b, "diameter", "7 000")
    assert text(b, "verdict") == ONE_NUMBER and shown(b, "stale"), text(b, "verdict")
    type_into(b, "diameter", "300")
    assert text(b, "verdict") == "" and not shown(b, "stale") and marker_left(b) == left


@pytest.mark.parametrize("word, advice", [("1,5", "1.5"), ("1/2", "0.5"), ("7e3x", None), ("1e", None),
                                          ("+5x", None), ("7ft", "2.1336"), ("7 mm", "0.007"), ("7,000", "7000"),
                                          ("1000,000", "1000.000")])
def test_refused_whole(page, word, advice):
    """A word the page does not read whole is refused, never read in part:
    the message quotes it and, where the size meant can be told, says what
    to type for it; the last figures stay, stale.  The advice typed gives
    that size's figures."""
    b = page
    type_into(b, "diameter", "300")
    # The whole word at once, as pasted: its prefixes are diameters too.
    js(b, "const f = document.getElementById('diameter'); f.value = arguments[0];"
          "f.dispatchEvent(new Event('input'))", word)
    said = text(b, "verdict")
    assert said.startswith(f"\u201c{word}\u201d ") and (advice is None) == (": type " not in said), said
    assert advice is None or said.split(": type ")[1].startswith(advice + ".") or \
        said.split(": type ")[1].startswith(advice + ","), said
    assert "refused" in b.driver.find_element(By.ID, "verdict").get_attribute("class")
    assert shown(b, "stale") and text(b, "figures") == native_lines("300")[0]
    if advice is not None:
        type_into(b, "diameter", advice)
        assert not shown(b, "stale") and text(b, "figures") == native_lines(advice)[0], advice


@pytest.mark.parametrize("word, number, given, said", [
    ("7km", "7000", "7 kilometres", "Read as 7,000 metres."),
    ("7 km", "7000", "7 kilometres", "Read as 7,000 metres."),
    ("7\u00a0KM", "7000", "7 kilometres", "Read as 7,000 metres."),
    ("1.5 km", "1500", "1.5 kilometres", "Read as 1,500 metres."),
    ("+5", "5", "5 metres", "Read as 5 metres."),
    ("12.345 km", "12345", "12.345 kilometres", "Read as 12,345 metres."),
    ("7000 metres", "7000", "7,000 metres", "Read as 7,000 metres."),
    ("1E3", "1000", "1,000 metres", "Read as 1,000 metres."),
    ("1e00000000003 km", "1e6", "1,000 kilometres", "Read as 1 million metres.")])
def test_metres_or_km(page, word, number, given, said):
    """A number of metres, or of km, in any spelling and case: velnor's
    lines and saves for the number read, the page saying what it read, the
    diameter row as given."""
    b = page
    type_into(b, "diameter", word)
    assert text(b, "verdict") == said and not shown(b, "stale")
    assert text(b, "figures") == native_lines(number)[0]
    rows = readable_rows(b)
    assert rows[0][2] == given, rows[0]


def test_saves_follow_field(page):
    """Saves and copies hold only accepted figures; an empty field asks for
    a number; Copy link works whatever the field holds."""
    b = page
    field = b.driver.find_element(By.ID, "diameter")
    saves = ("save-txt", "save-csv", "copy-figures")
    assert all(b.driver.find_element(By.ID, s).is_enabled() for s in saves)
    type_into(b, "diameter", "")
    assert text(b, "verdict") == TYPE_A_NUMBER and field.get_attribute("aria-invalid") == "true" and \
        field.get_attribute("required") is not None, text(b, "verdict")
    assert not any(b.driver.find_element(By.ID, s).is_enabled() for s in saves)
    type_into(b, "diameter", "abc")
    assert not any(b.driver.find_element(By.ID, s).is_enabled() for s in saves)
    assert b.driver.find_element(By.ID, "copy-link").is_enabled()


def readable_rows(b):
    """The figures explained: each visible row's columns, kind, numbers
    shown and whole value text."""
    return js(b, """
        return [...document.querySelectorAll('#readable .row')].filter((r) => r.offsetParent !== null)
            .map((r) => [r.dataset.column, [...r.querySelectorAll('.number')].map((n) => n.textContent),
                         r.querySelector('.value').textContent,
                         [...r.querySelectorAll('.unit')].map((n) => n.textContent)]);""")


NOTE_WORDS = {(1, 0): "yes, at every speed from 11.2 to 40 km/s", (0, 1): "at 40 km/s, not at 11.2 km/s",
              (0, 0): "no"}
# The second column of a row, from the first: the impact's fast end, a
# crust note's, the Shuttle loads of a reactant.
OTHER = (("_min", "_max"), ("_tons", "_loads"))


def other_column(column):
    for a, b_ in OTHER:
        if a in column:
            return column.replace(a, b_)
    return None


def test_readable_views(page):
    """The figures explained are the default view, their reactant groups
    following their boxes; velnor's exact lines are one click away."""
    b = page
    assert shown(b, "readable") and not shown(b, "exact")
    columns = [c for c, *_ in readable_rows(b)]
    assert not any(c.startswith(("dt_", "hli6_")) for c in columns), columns
    tick_tables(b)
    columns = [c for c, *_ in readable_rows(b)]
    assert "dt_binding_tons" in columns and "hli6_binding_tons" in columns, columns
    type_into(b, "diameter", "3.98e-107")
    b.driver.find_element(By.ID, "view-exact").click()
    assert shown(b, "exact") and not shown(b, "readable") and text(b, "figures") == native_lines("3.98e-107")[0]
    b.driver.find_element(By.ID, "view-readable").click()
    assert shown(b, "readable") and not shown(b, "exact")


@pytest.mark.parametrize("word", ["7000", "380000", "10000", "200000", "1e-50", "9e51", "1500m", "3.98e-107"])
def test_readable_values(page, word):
    """Every value explained is velnor-table's figure for the diameter,
    printed as %.3e prints it, and every crust note is in words; beside
    each energy, marked as beyond velnor's model, the bombs it is a multiple
    of and, for an impact, how often one strikes the Earth."""
    b = page
    tick_tables(b)
    type_into(b, "diameter", word)
    row = native_row(word)
    rows = readable_rows(b)
    columns = [c for c, *_ in rows]
    # Every row the core wrote is shown, once, with both tables ticked.
    every = js(b, "return document.querySelectorAll('#readable .row').length;")
    assert len(rows) == every == len(set(columns)) and "diameter_m" in columns and "dt_binding_tons" in columns and \
        "hli6_binding_tons" in columns, columns
    wrong = []
    for column, numbers, value, units in rows:
        other = other_column(column)
        if column.endswith("_tons"):
            # The reactant in short tons, the Shuttle loads that lift it in loads.
            if units != ["short tons", "Space Shuttle loads"]:
                wrong.append((column, units, "short tons, Space Shuttle loads"))
        if column == "diameter_m":
            want, got = [given_text(word.rstrip("m"))], numbers
        elif column.startswith("note_"):
            want = NOTE_WORDS[(int(row[column]), int(row[other]))]
            got = value
        else:
            want = [written(float(row[column]))] + ([written(float(row[other]))] if other else [])
            got = numbers
        if got != want:
            wrong.append((column, got, want))
    contexts = dict(js(b, "return [...document.querySelectorAll('#readable .row')]"
                          ".filter((r) => r.offsetParent !== null)"
                          ".map((r) => [r.dataset.column, r.querySelector('.context')?.textContent ?? null])"))
    for column, numbers, value, units in rows:
        energy = units[:1] == ["megatons of TNT"]
        other = other_column(column)
        want = compared(float(row[column]), float(row[other]) if other else None) if energy else None
        if contexts[column] != want:
            wrong.append((column, contexts[column], want))
    assert wrong == []


# The Hiroshima bomb and the largest bomb ever tested, in megatons; the
# mean interval between impacts of E megatons, 110 E^0.77 years (the NEO
# Science Definition Team, 2003); the Earth's age in years.
HIROSHIMA, LARGEST, EARTH_AGE = 0.015, 50, 4.5e9


def interval(energy):
    return 110 * energy ** 0.77


def compared(low, high=None):
    """What the page says beyond velnor's model of an energy, or of a range
    of impact energies: worked out here with Python's own power."""
    bomb, name = (LARGEST, "the largest bomb ever tested") if low >= LARGEST else (HIROSHIMA, "the Hiroshima bomb")
    rough = functools.partial(reader_number, significant=2)
    times = rough(low / bomb) + ("" if high is None else " to " + rough(high / bomb))
    text = f"Beyond velnor's model: About {times} times {name}."
    if high is None:
        return text
    slow, fast = interval(low), interval(high)

    def once(years):
        if years < 1:
            return "more often than once a year"
        if years > EARTH_AGE:
            return "less often than once in the Earth's 4.5 billion years"
        return f"about once in {rough(years)} years"
    if 1 <= slow <= EARTH_AGE and 1 <= fast <= EARTH_AGE:
        often = f"about once in {rough(slow)} to {rough(fast)} years"
    else:
        often = f"{once(slow)} at 11.2 km/s, {once(fast)} at 40 km/s"
    return f"{text} An impact of this energy strikes the Earth {often}."


def test_introduction(page):
    """velnor's introduction, up to its samples, and the diameters it takes."""
    b = page
    intro = velnor(b"7000 0").decode()
    want = " ".join(intro[:intro.index(" SAMPLE ASTEROIDS")].split())
    b.driver.find_element(By.CSS_SELECTOR, "#about summary").click()
    got = b.driver.find_element(By.ID, "introduction").text
    assert " ".join(got.split()) == want and shown(b, "introduction"), got
    b.driver.find_element(By.CSS_SELECTOR, "#about summary").click()
    least, largest = js(b, "return [velnor.table(['--columns=diameter_m', '3.9794371956444507e-107']).status,"
                           "velnor.table(['--columns=diameter_m', '9.320020559505902e+51']).status]")
    hint = text(b, "range")
    assert f"{written(3.9794371956444507e-107)} m" in hint and f"{written(9.320020559505902e+51)} m" in hint and \
        "characters" not in hint and least == largest == 0, hint


def default_sweep():
    """The diameters of the sweep the page starts with, as numbers."""
    lines = velnor_table("--from=10", "--to=1e6", "--steps=301", "--columns=diameter_m").decode().split("\r\n")
    return [float(d) for d in lines[1:-1]]


def test_legend(page):
    """The values shown are velnor-table's to four digits, as the figures
    explained write them: the marked diameter's, and under the pointer the
    sweep's row there."""
    b = page
    row = native_row("7000")
    legend = b.driver.find_element(By.CSS_SELECTOR, "#plot-energy .u-legend").text
    assert written(7000) in legend and written(float(row["impact_energy_min_mt"])) in legend and \
        "13.44 million" in legend and "13444926" not in legend, legend
    legend = b.driver.find_element(By.CSS_SELECTOR, "#plot-crater .u-legend").text
    assert written(float(row["crater_radius_max_km"])) in legend, legend
    over = b.driver.find_element(By.CSS_SELECTOR, "#plot-energy .u-over")
    ActionChains(b.driver).move_to_element_with_offset(over, 10, 0).perform()
    under = legend_value(b, "plot-energy")
    assert under in [written(d) for d in default_sweep()] and under != written(7000), under
    ActionChains(b.driver).move_to_element(b.driver.find_element(By.ID, "plots-heading")).perform()
    assert legend_value(b, "plot-energy") == written(7000)


def test_legends(page):
    """Each curve is named in its plot's legend, and no two alike: not by
    uPlot's stand-ins for a missing name ("Value", "Series 3")."""
    for plot_id in PLOTS:
        labels = js(page, "return [...document.querySelectorAll(`#${arguments[0]} .u-legend .u-label`)]"
                          ".map((e) => e.textContent)", plot_id)
        stand_in = [n for n in labels if n == "Value" or n.startswith("Series ")]
        assert len(labels) >= 3 and all(labels) and not stand_in and len(set(labels)) == len(labels), labels


def test_outside(page):
    """A diameter outside the sweep is said so, not dropped silently, as the
    diameter or the sweep moves; each plot says what it shows, over which
    diameters."""
    b = page
    type_into(b, "diameter", "1e20")
    assert shown(b, "outside") and text(b, "outside-word") == "1 \u00d7 10\u00b2\u2070 m" and \
        marker_left(b) == ["", "", ""], marker_left(b)
    type_into(b, "diameter", "7000")
    assert not shown(b, "outside") and all(marker_drawn(b, p) for p in PLOTS)
    alt = text(b, "alt-energy")
    assert "from 10 m to 1 million m, in 301 steps" in alt and "megatons of TNT" in alt and \
        "from 10 m to 1 million m" in text(b, "alt-crater"), alt
    # The sweep moves, the diameter stays: the note and the marker follow.
    set_sweep(b, "1", "100", "57")
    assert shown(b, "outside") and text(b, "outside-word") == "7,000 m" and marker_left(b) == ["", "", ""]
    set_sweep(b, "10", "1e6", "301")
    assert not shown(b, "outside") and all(marker_drawn(b, p) for p in PLOTS)


def test_plot_keys(page):
    """A focused plot is read with the keys: the legend and a live region
    follow the sweep's rows."""
    b = page
    sweep = default_sweep()
    plot = b.driver.find_element(By.ID, "plot-energy")
    js(b, "arguments[0].scrollIntoView({block: 'center'}); arguments[0].focus()", plot)
    plot.send_keys(Keys.ARROW_RIGHT)
    near = min(range(len(sweep)), key=lambda i: abs(sweep[i] - 7000))
    assert legend_value(b, "plot-energy") == written(sweep[near]), "the first arrow reads at the marked diameter"
    plot.send_keys(Keys.HOME)
    assert legend_value(b, "plot-energy") == written(sweep[0]) and written(sweep[0]) in text(b, "read-energy")
    plot.send_keys(Keys.ARROW_RIGHT)
    assert legend_value(b, "plot-energy") == written(sweep[1]), "an arrow moves one step"
    plot.send_keys(Keys.END)
    plot.send_keys(Keys.ARROW_LEFT)
    assert legend_value(b, "plot-energy") == written(sweep[-2]), "End, then back one"
    assert "impact at 11.2 km/s: " in text(b, "read-energy"), "the other values follow"
    b.driver.find_element(By.ID, "plots-heading").click()
    assert legend_value(b, "plot-energy") == written(7000), "leaving the plot shows the marked diameter again"


def test_touch(page):
    """A finger dragged along a plot moves the values as it goes."""
    b = page
    over = b.driver.find_element(By.CSS_SELECTOR, "#plot-crater .u-over")
    js(b, "arguments[0].scrollIntoView({block: 'center'})", over)
    box = js(b, "const r = arguments[0].getBoundingClientRect(); return [r.left, r.top, r.width, r.height]", over)
    y = box[1] + box[3] / 2
    xs = [box[0] + box[2] * f for f in (0.1, 0.3, 0.5, 0.7, 0.9)]
    send = lambda kind, x: b.driver.execute_cdp_cmd(  # noqa: E731
        "Input.dispatchTouchEvent", {"type": kind, "touchPoints": [] if kind == "touchEnd" else [{"x": x, "y": y}]})
    seen = []
    for k, x in enumerate(xs):
        before = legend_value(b, "plot-crater")
        send("touchMove" if k else "touchStart", x)
        seen.append(wait_for(b, "const v = document.querySelector('#plot-crater .u-legend .u-value').textContent;"
                                "return v !== arguments[0] && v", 2, before))
    send("touchEnd", xs[-1])
    sweep = [written(d) for d in default_sweep()]
    order = [sweep.index(s) if s in sweep else -1 for s in seen]
    assert all(i >= 0 for i in order) and order == sorted(order) and len(set(order)) == len(order), seen


def longest_task(b, script):
    """Runs script (typing, say) and returns the longest task the page ran
    meanwhile and until it settled, in ms (0 if none passed 50 ms)."""
    js(b, """window.longest = 0; new PerformanceObserver((l) => {
        for (const e of l.getEntries()) window.longest = Math.max(window.longest, e.duration); })
        .observe({type: 'longtask'});""")
    script()
    time.sleep(0.8)
    return js(b, "return window.longest")


def type_slowly(b, element_id, value):
    """Types value a key at a time, quicker than the page's pause."""
    field = b.driver.find_element(By.ID, element_id)
    field.send_keys(Keys.CONTROL, "a")
    field.send_keys(Keys.DELETE)
    for c in value:
        field.send_keys(c)
        time.sleep(0.05)


def still(b):
    """What the note says the plots still show, its spaces as one."""
    return " ".join(text(b, "sweep-stale").split())


def test_sweep_pause(page):
    """The sweep takes effect on a pause or Enter, never on a half-typed
    value; only the field at fault is marked."""
    b = page
    before = [plot_image(b, p) for p in PLOTS]
    type_slowly(b, "to", "1e400")
    assert text(b, "sweep-verdict") == "" and [plot_image(b, p) for p in PLOTS] == before, \
        "typing: nothing drawn or judged on the way"
    time.sleep(0.5)
    assert text(b, "sweep-verdict") == "To: \u201c1e400\u201d is out of range: velnor's figures for it would not be " \
        "finite numbers.", "a pause: the whole word judged, not a prefix"
    assert shown(b, "sweep-stale") and still(b) == \
        "The plots and the CSV of the sweep are still for 10 m to 1 million m in 301 steps."
    assert [b.driver.find_element(By.ID, f).get_attribute("aria-invalid") for f in ("from", "to", "steps")] == \
        [None, "true", None]
    type_into(b, "to", "1e6", enter=True)
    sweep_drawn(b, ("10", "1e6", "301"))
    assert text(b, "sweep-verdict") == "" and not shown(b, "sweep-stale"), "Enter: at once"


def test_steps_bound(page):
    """Steps is bounded before anything is computed: no keystroke of a
    huge number blocks the page for 50 ms, and the most it draws neither."""
    b = page
    for steps in ("100000", "1000000"):
        longest = longest_task(b, lambda: type_slowly(b, "steps", steps))
        assert longest <= 50, f"Steps {steps}: a task of {longest} ms"
        assert text(b, "sweep-verdict") == "Steps: at most 5,000 on this page, which draws every step." and \
            STILL_DEFAULT in still(b), text(b, "sweep-verdict")
    longest = longest_task(b, lambda: (type_into(b, "steps", "5000", enter=True),
                                       sweep_drawn(b, ("10", "1e6", "5000"))))
    assert longest <= 50 and js(b, "return document.getElementById('sweep').dataset.shown") == "10 1e6 5000", longest


@pytest.mark.parametrize("words, message, faulty", [
    (("10", "1e6", "1"), "Steps: at least 2, for the two ends of the sweep.", "steps"),
    (("10", "1e6", ""), "Steps: type a whole number from 2 to 5,000.", "steps"),
    (("10", "1e6", "2x"), "Steps: a whole number from 2 to 5,000, in digits only.", "steps"),
    (("10", "1e1", "30"), "From and To: the same diameter; a sweep needs two different ends.", "from to"),
    (("1500 ft", "1e6", "30"), "From: \u201c1500 ft\u201d is in feet, and velnor takes m or km: type 457.2, the "
     "same in metres.", "from"),
    (("abc", "1e6", "30"), "From: \u201cabc\u201d starts with no number: type a number of metres, such as 7000, or "
     "of kilometres, such as 7 km.", "from"),
    (("0", "1e6", "30"), "From: \u201c0\u201d is not a positive number: a diameter is more than 0 m, such as 7000.",
     "from"),
    (("1e300", "1e6", "30"), "From: \u201c1e300\u201d is out of range: velnor's figures for it would not be finite "
     "numbers.", "from"),
    (("7 000", "1e6", "30"), "From: \u201c7 000\u201d has marks between its digits: type 7000.", "from"),
    (("10", "1e1 m", "30"), "From and To: the same diameter; a sweep needs two different ends.", "from to"),
    (("", "1e-400", "0"), "From: type a diameter in metres.\nTo: \u201c1e-400\u201d is out of range: velnor's "
     "figures for it would not be finite numbers.\n"
     "Steps: at least 2, for the two ends of the sweep.", "from to steps"),
])
def test_sweep_messages(page, words, message, faulty):
    """A sweep refused, on leaving its fields: the page's own message, a line
    for each field at fault, those fields marked, what the plots still show."""
    b = page
    for field, value in zip(("from", "to", "steps"), words):
        type_into(b, field, value)
    b.driver.find_element(By.ID, "plots-heading").click()  # leaving the field applies it
    time.sleep(0.1)
    marked = [f for f in ("from", "to", "steps")
              if b.driver.find_element(By.ID, f).get_attribute("aria-invalid") == "true"]
    assert text(b, "sweep-verdict") == message
    assert marked == faulty.split()
    assert STILL_DEFAULT in still(b)


def test_sweep_refused_midway(page, downloads):
    """A sweep being computed when its fields are refused is not drawn: the
    plots, the note and Save CSV of the sweep stay with the sweep before."""
    b = page
    js(b, """const set = (id, value) => { const f = document.getElementById(id); f.value = value;
            f.dispatchEvent(new Event('change')); };
        set('steps', '5000');
        setTimeout(() => set('to', 'abc'), 30);""")
    time.sleep(0.2)
    assert text(b, "sweep-verdict").startswith("To: \u201cabc\u201d starts with no number"), text(b, "sweep-verdict")
    time.sleep(2)  # a sweep of 5,000 steps, drawn, would be by now
    assert js(b, "return document.getElementById('sweep').dataset.shown") == "10 1e6 301"
    assert STILL_DEFAULT in still(b)
    b.driver.find_element(By.ID, "save-sweep").click()
    got = wait_for_file(os.path.join(downloads, "velnor-table-sweep.csv"))
    assert got == velnor_table("--from=10", "--to=1e6", "--steps=301")


def test_save_sweep(page, downloads):
    """An accepted sweep: no message, no mark, and its CSV is
    velnor-table's bytes."""
    b = page
    set_sweep(b, "2", "3e5", "57")
    assert text(b, "sweep-verdict") == "" and b.driver.find_element(By.ID, "steps").get_attribute("aria-invalid") is None
    b.driver.find_element(By.ID, "save-sweep").click()
    got = wait_for_file(os.path.join(downloads, "velnor-table-sweep.csv"))
    assert got == velnor_table("--from", "2", "--to", "3e5", "--steps", "57")
    # Ends read as the field reads a diameter, as velnor-table reads them:
    # a change of the sweep drawn says what the plots still show in km.
    os.remove(os.path.join(downloads, "velnor-table-sweep.csv"))
    set_sweep(b, "7 km", "380 KM", "11")
    type_into(b, "to", "abc", enter=True)
    assert still(b) == "The plots and the CSV of the sweep are still for 7 km to 380 km in 11 steps.", still(b)
    b.driver.find_element(By.ID, "save-sweep").click()
    got = wait_for_file(os.path.join(downloads, "velnor-table-sweep.csv"))
    assert got == velnor_table("--from=7 km", "--to=380 KM", "--steps=11") and b"\r\n380000,380," in got


# Sweeps of tiny and huge asteroids span hundreds of decades: the axes still
# have their labels (and the console check after each test holds that
# nothing failed while they were drawn).
@pytest.mark.parametrize("low, high", [("1e-20", "1e6"), ("10", "1e30"), ("1e-100", "1e-90")])
def test_sweep_wide(page, low, high):
    """A sweep over many decades is drawn anew, its axes labelled."""
    b = page
    before = [plot_image(b, p) for p in PLOTS]
    set_sweep(b, low, high, "57")
    assert text(b, "sweep-verdict") == ""
    assert all(was != now for was, now in zip(before, [plot_image(b, p) for p in PLOTS]))
    for plot_id in PLOTS:
        ink = axis_ink(b, plot_id)
        assert min(ink) > 40, f"{plot_id}'s axes: {ink}"


@pytest.mark.parametrize("word", ["1500m", "7000", "1" * 49, "3.98e-107"])
def test_saves(page, downloads, word):
    """Save velnor.txt gives velnor's report for the diameter with both
    tables (D 2 3 0); Save CSV velnor-table's bytes for it."""
    b = page
    type_into(b, "diameter", word)
    b.driver.find_element(By.ID, "save-txt").click()
    got = wait_for_file(os.path.join(downloads, "velnor.txt"))
    assert got == velnor(f"{word} 2 3 0".encode())
    b.driver.find_element(By.ID, "save-csv").click()
    got = wait_for_file(os.path.join(downloads, "velnor-table.csv"))
    assert got == velnor_table(word)


def catch_clipboard(b):
    """The Clipboard API replaced by one that keeps what it is given."""
    js(b, "window.copiedText = null; Object.defineProperty(navigator, 'clipboard', {configurable: true,"
          "value: {writeText: async (t) => { window.copiedText = t; }}})")


def test_copies(page):
    """Copy in the explained view gives the figures explained as text, a
    line each, as the page shows them; in the exact view velnor's lines
    shown; the button says which.  Copy link an address that opens the page
    as it is."""
    b = page
    catch_clipboard(b)
    type_into(b, "diameter", "28000")
    b.driver.find_element(By.ID, "show-dt").click()
    button = b.driver.find_element(By.ID, "copy-figures")
    assert button.text == "Copy the figures explained"
    button.click()
    got = wait_for(b, "return window.copiedText") or ""
    lines = got.split("\n")
    assert lines[0] == "velnor's figures for a diameter of 28,000 metres" and \
        text(b, "copied") == "Copied the figures explained for 28,000 m.", lines[:3]
    for column, numbers, value, units in readable_rows(b):
        quantity = js(b, "return document.querySelector(`[data-column=${arguments[0]}] dt`).textContent", column)
        if len(units) == 2:  # tons, then the loads that lift them
            want = f"{quantity}: {numbers[0]} {units[0]}, {numbers[1]} {units[1]}"
        elif len(numbers) == 2:
            want = f"{quantity}: {numbers[0]} to {numbers[1]} {units[0]}"
        else:
            want = f"{quantity}: {value}" if not units else f"{quantity}: {numbers[0]} {units[0]}"
        assert want in lines, (want, lines)
    assert any(line.startswith("To vaporize it: ") for line in lines), lines
    # Each comparison as the page marks it, beyond velnor's model, and
    # under the figures where they come from.
    for context in js(b, "return [...document.querySelectorAll('#readable .row')].filter((r) => r.offsetParent"
                         " !== null && r.querySelector('.context')).map((r) => r.querySelector('.context')"
                         ".textContent)"):
        assert f"  ({context})" in lines, context
    notes = js(b, "return [...document.querySelectorAll('.model-notes p')].map((p) => p.textContent)")
    assert lines[-3:] == notes + [""], lines[-3:]
    b.driver.find_element(By.ID, "view-exact").click()
    assert button.text == "Copy velnor's lines"
    js(b, "window.copiedText = null")
    button.click()
    figures, dt, _ = native_lines("28000")
    got = wait_for(b, "return window.copiedText")
    assert got == figures + dt and text(b, "copied") == "Copied velnor's lines for 28,000 m.", (got or "")[:200]
    b.driver.find_element(By.ID, "show-dt").click()
    set_sweep(b, "1", "1e5", "41")
    js(b, "window.copiedText = null")
    b.driver.find_element(By.ID, "copy-link").click()
    got = wait_for(b, "return window.copiedText")
    assert got == b.url + "#d=28000&from=1&to=1e5&steps=41&view=exact"


def test_address_restores(page):
    """Opening an address restores the state it holds, as typed; a change
    rewrites it."""
    b = page
    b.start(b.url + "#d=300&from=1&to=1e5&steps=41&dt=1&hli=1&view=exact")
    sweep_drawn(b, ("1", "1e5", "41"))
    got = [b.driver.find_element(By.ID, f).get_attribute("value") for f in ("diameter", "from", "to", "steps")]
    figures, dt, hli = native_lines("300")
    assert got == ["300", "1", "1e5", "41"]
    assert shown(b, "exact") and text(b, "figures") == figures and shown(b, "dt") and shown(b, "hli")
    assert js(b, "return document.getElementById('show-dt').checked && document.getElementById('show-hli').checked")
    b.driver.find_element(By.ID, "view-readable").click()
    time.sleep(0.4)
    assert js(b, "return location.hash") == "#d=300&from=1&to=1e5&steps=41&dt=1&hli=1"


def test_address_refused(page):
    """A word refused in the address is shown refused, with nothing to save."""
    b = page
    b.start(b.url + "#d=abc")
    assert text(b, "verdict") == "\u201cabc\u201d starts with no number: type a number of metres, such as 7000, or " \
        "of kilometres, such as 7 km."
    # The figures the page ships with stay, marked as not the field's.
    assert b.driver.find_element(By.ID, "diameter").get_attribute("value") == "abc" and shown(b, "stale") and \
        text(b, "stale-word") == "7,000 m"
    assert not b.driver.find_element(By.ID, "save-txt").is_enabled()


@pytest.mark.parametrize("address, dt, hli, exact", [
    ("#d=7000&dt=0", False, False, False), ("#d=7000&dt=1", True, False, False), ("#d=7000&dt", False, False, False),
    ("#d=7000&hli=0", False, False, False), ("#d=7000&hli=1&dt=1", True, True, False),
    ("#d=7000&view=readable", False, False, False), ("#d=7000&view=Exact", False, False, False),
    ("#d=7000&view=exact&hli=yes", False, False, True)])
def test_address_flags(page, address, dt, hli, exact):
    """A table ticked and the exact view only as the page writes them in an
    address (dt=1, hli=1, view=exact); any other value is the default."""
    b = page
    b.start(b.url + address)
    got = js(b, "return ['show-dt', 'show-hli', 'view-exact'].map((id) => document.getElementById(id).checked)")
    assert got == [dt, hli, exact] and shown(b, "exact") == exact, got
    if exact:
        assert shown(b, "dt") == dt and shown(b, "hli") == hli
    else:
        assert js(b, "return ['dt', 'hli6'].map((g) => document.querySelector(`[data-group=${g}]`)"
                     ".offsetParent !== null)") == [dt, hli]


def test_address_escapes(page):
    """The address's escapes are decoded, and the words kept as typed."""
    b = page
    b.start(b.url + "#d=7%20000&from=1%2C5")
    assert text(b, "verdict") == ONE_NUMBER
    assert b.driver.find_element(By.ID, "from").get_attribute("value") == "1,5"
    assert text(b, "sweep-verdict").startswith("From: \u201c1,5\u201d has a comma for its decimal point: type 1.5."), \
        text(b, "sweep-verdict")


def test_address_sweep_refused(page):
    """A sweep refused in the address: its message, the default sweep
    shown, the diameter's figures."""
    b = page
    b.start(b.url + "#d=500&steps=100000")
    assert text(b, "sweep-verdict").startswith("Steps: at most 5,000"), text(b, "sweep-verdict")
    assert STILL_DEFAULT in still(b)
    assert text(b, "figures") == native_lines("500")[0]


def test_history(page):
    """Back and forward move between diameters, not keystrokes: a diameter
    settled by Enter, by a pause or picked among the samples is an entry."""
    b = page
    length = js(b, "return history.length")
    type_slowly(b, "diameter", "300")
    b.driver.find_element(By.ID, "diameter").send_keys(Keys.ENTER)
    type_slowly(b, "diameter", "1500")
    time.sleep(1.3)  # a pause settles it
    b.driver.find_elements(By.CSS_SELECTOR, "#samples button")[7].click()  # Achilles
    assert js(b, "return history.length") == length + 3
    for step, want, metres in (("back", "1500", "1500"), ("back", "300", "300"), ("back", "7000", "7000"),
                               ("forward", "300", "300"), ("forward", "1500", "1500"), ("forward", "28 km", "28000")):
        js(b, f"history.{step}()")
        wait_for(b, "return document.getElementById('diameter').value === arguments[0]", 5, want)
        got = b.driver.find_element(By.ID, "diameter").get_attribute("value")
        assert got == want and text(b, "figures") == native_lines(metres)[0], f"{step}: {got}, not {want}"


def test_phone_keyboard(page):
    """The fields of a diameter open a keyboard with letters, a space and e,
    not a decimal or numeric keypad, so that every example the hint gives
    can be typed, key by key, and is read; Steps, digits alone, may open
    the numeric one."""
    b = page
    for field in ("diameter", "from", "to"):
        mode = b.driver.find_element(By.ID, field).get_attribute("inputmode")
        assert mode in (None, "", "text"), f"{field}: inputmode {mode}"
    examples = [e.text for e in b.driver.find_elements(By.CSS_SELECTOR, "#hint code")]
    assert examples == ["7000", "7e3", "7 km"], examples
    for example in examples:
        type_slowly(b, "diameter", example)
        settled(b)
        assert b.driver.find_element(By.ID, "diameter").get_attribute("value") == example
        assert not shown(b, "stale") and text(b, "figures") == native_lines("7000")[0], example


def test_keyboard(page):
    """Tab alone reaches every control, each has a label, and Enter in the
    field shows its figures."""
    b = page
    controls = js(b, """
        return [...document.querySelectorAll('input, button, select, textarea, a[href], summary, [tabindex]')]
            .filter((e) => !e.hidden && e.offsetParent !== null && !e.disabled)
            .map((e, i) => { e.dataset.k = String(i); return e.id || String(i); });""")
    js(b, "document.activeElement.blur(); window.scrollTo(0, 0)")
    body = b.driver.find_element(By.TAG_NAME, "body")
    body.send_keys(Keys.TAB)
    reached = []
    for _ in range(len(controls) + 5):
        active = b.driver.switch_to.active_element
        name = active.get_attribute("id") or active.get_attribute("data-k")
        if name in reached:
            break
        reached.append(name)
        active.send_keys(Keys.TAB)
    # One radio of a group takes the focus; the arrows move between them.
    assert [c for c in controls if c not in reached and c != "view-exact"] == []
    unlabelled = js(b, """
        const name = (e) => (e.labels && [...e.labels].map((l) => l.textContent).join('').trim()) ||
            e.getAttribute('aria-label') || (e.tagName === 'BUTTON' && e.textContent.trim()) ||
            (e.tagName === 'SUMMARY' && e.textContent.trim()) || '';
        return [...document.querySelectorAll('input, button, select, textarea, summary, [tabindex]')]
            .filter((e) => !name(e)).map((e) => e.outerHTML.slice(0, 80));""")
    assert unlabelled == []
    b.driver.find_element(By.ID, "diameter").click()
    type_into(b, "diameter", "28000", enter=True)
    assert text(b, "figures") == native_lines("28000")[0]


def assert_no_sideways(b, what):
    width = js(b, "return document.documentElement.scrollWidth")
    assert width <= 390, f"390 px, {what}: {width} px wide"


def test_narrow(page):
    """At 390 px nothing scrolls sideways, every tap target is 44 px, the
    samples' labels stay apart; screenshots, light and dark."""
    b = page
    b.driver.set_window_size(390, 900)
    time.sleep(0.3)
    for word in ("7000", "1e-107", "1" * 49, "1" * 49 + "x", "7 000 000 000 000 000 000 000 000 000 000 000"):
        type_into(b, "diameter", word)
        assert_no_sideways(b, word[:12])
    b.driver.find_element(By.ID, "show-dt").click()
    assert_no_sideways(b, "a reactant group")
    b.driver.find_element(By.ID, "view-exact").click()
    assert_no_sideways(b, "velnor's exact lines and a table, which scroll in their boxes")
    b.driver.find_element(By.ID, "view-readable").click()
    b.driver.find_element(By.ID, "show-dt").click()
    set_sweep(b, "1" * 60, "1e6", "1x")
    assert_no_sideways(b, "a refused sweep")
    set_sweep(b, "10", "1e6", "301")
    type_into(b, "diameter", "7000")
    small = js(b, """
        const targets = [...document.querySelectorAll('button, input[type=text], summary, .choices label')];
        return targets.filter((e) => e.offsetParent !== null).map((e) => [e.id || e.textContent.trim(),
            e.getBoundingClientRect().width, e.getBoundingClientRect().height])
            .filter(([, w, h]) => w < 44 || h < 44);""")
    assert small == [], "390 px: every tap target at least 44 px"
    labels_clear(b, 390)
    screenshot(b, 390, "velnor-390.png")
    b.emulate(dark=True)
    screenshot(b, 390, "velnor-390-dark.png")


def luminance(rgb):
    def channel(c):
        c = c / 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b_ = (channel(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b_


def contrast(a, b_):
    la, lb = sorted((luminance(a), luminance(b_)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def rgb(css):
    """rgb(r, g, b) as computed styles give it."""
    return [int(float(v)) for v in css[css.index("(") + 1:css.index(")")].split(",")[:3]]


@pytest.mark.parametrize("dark", [False, True], ids=["light", "dark"])
def test_scheme(page, dark):
    """Dark and light: the page and its plots in the scheme, their labels
    legible; the focus ring at least 3:1 against the page; a screenshot."""
    b = page
    b.emulate(dark=dark)
    paper = rgb(js(b, "return getComputedStyle(document.documentElement).backgroundColor"))
    assert (luminance(paper) < 0.05) == dark, paper
    # A focus after a key is a keyboard focus, which draws the ring.
    b.driver.find_element(By.TAG_NAME, "body").send_keys(Keys.SHIFT)
    js(b, "const e = document.getElementById('copy-link'); e.scrollIntoView({block: 'center'}); e.focus()")
    ring = rgb(js(b, "return getComputedStyle(document.activeElement).outlineColor"))
    style = js(b, "return getComputedStyle(document.activeElement).outlineStyle")
    assert style == "solid" and contrast(ring, paper) >= 3, (ring, paper, contrast(ring, paper))
    corner = js(b, """const c = document.querySelector('#plot-energy canvas');
        const o = document.querySelector('#plot-energy .u-over');
        return [...c.getContext('2d').getImageData(o.offsetLeft + 3, o.offsetTop + 3, 1, 1).data]""")
    ink = axis_ink(b, "plot-energy")
    assert min(ink) > 40 and (corner[3] == 0 or (luminance(corner[:3]) < 0.2) == dark), (ink, corner)
    screenshot(b, 1280, f"velnor-1280{'-dark' if dark else ''}.png")


def test_print(page):
    """Printed: the figures of the chosen view, the tables shown and both
    plots, no controls, within an A4 or Letter page's width, on light paper
    even from a dark screen."""
    b = page
    b.driver.find_element(By.ID, "show-hli").click()
    b.emulate(media="print")
    hidden = js(b, """return ['form', 'samples', 'save-txt', 'sweep', 'view-exact', 'show-dt', 'copy-link']
        .filter((id) => document.getElementById(id).offsetParent !== null)""")
    assert hidden == [], "print: the controls hidden"
    assert shown(b, "readable") and all(shown(b, p) for p in PLOTS) and \
        js(b, "return document.querySelector('[data-group=hli6]').offsetParent !== null")
    # 180 mm: an A4 page (210 mm) or a Letter one (216 mm) less 15 mm margins.
    right = js(b, """const left = document.body.getBoundingClientRect().left;
        return Math.max(...[...document.querySelectorAll('body *')].filter((e) => e.getClientRects().length)
            .map((e) => e.getBoundingClientRect().right - left))""")
    assert right <= 180 / 25.4 * 96 + 1, right
    screenshot(b, 1280, "velnor-print.png")
    b.driver.set_window_size(1280, 900)
    js(b, "document.getElementById('view-exact').click()")
    right = js(b, """const left = document.body.getBoundingClientRect().left;
        return Math.max(...[...document.querySelectorAll('#exact *')].filter((e) => e.getClientRects().length)
            .map((e) => e.getBoundingClientRect().right - left))""")
    assert shown(b, "figures") and shown(b, "hli") and right <= 180 / 25.4 * 96 + 1, right
    b.emulate(media="print", dark=True)
    paper = rgb(js(b, "return getComputedStyle(document.documentElement).backgroundColor"))
    assert luminance(paper) > 0.9 and min(axis_ink(b, "plot-energy")) > 40, (paper, axis_ink(b, "plot-energy"))


def test_print_labels(page):
    """The plots as the page draws them for paper, just before it is
    printed: as wide as a sheet's text, each sample's label beside its dot,
    clear of the others, of the marker and of the curves."""
    b = page
    js(b, "window.dispatchEvent(new Event('beforeprint'))")
    time.sleep(0.3)
    try:
        assert js(b, "return [...document.querySelectorAll('.plot .uplot')].map((u) => u.offsetWidth)") == [680] * 3
        labels_clear(b, 680)
    finally:
        js(b, "window.dispatchEvent(new Event('afterprint'))")


def panel_contrast(b, element_id):
    """The contrast of an element's text against the panel's colour, the
    background its scroll shadows fade into."""
    ink, panel = js(b, """const e = document.getElementById(arguments[0]);
        return [getComputedStyle(e).color, getComputedStyle(document.documentElement).getPropertyValue('--panel')]""",
                    element_id)
    panel = panel.strip().lstrip("#")
    return contrast(rgb(ink), [int(panel[i:i + 2], 16) for i in (0, 2, 4)])


# What axe-core may leave undecided, and how the test decides it instead:
# velnor's lines and tables scroll in boxes whose background is a gradient
# (the shadows at an edge with more to scroll), on the panel's colour.
UNDECIDED = {
    "color-contrast": lambda b, target: target in ("#figures", "#dt", "#hli") and
    panel_contrast(b, target[1:]) >= 4.5,
}


@pytest.mark.parametrize("width", [1280, 390])
@pytest.mark.parametrize("dark", [False, True], ids=["light", "dark"])
@pytest.mark.parametrize("word, view", [("7000", "readable"), ("abc", "exact")])
def test_axe(page, width, dark, word, view):
    """axe-core's WCAG 2.1 A and AA rules: no violation at 1280 and 390 px,
    light and dark, with both tables shown, in the figures explained and,
    with a refused field, in velnor's lines; and nothing left undecided
    that the test does not decide (UNDECIDED)."""
    b = page
    with open(AXE, encoding="utf-8") as f:
        js(b, f.read())
    tick_tables(b)
    b.driver.find_element(By.ID, f"view-{view}").click()
    b.driver.set_window_size(width, 900)
    b.emulate(dark=dark)
    type_into(b, "diameter", word)
    b.driver.set_script_timeout(60)
    violations, undecided = b.driver.execute_async_script("""
        const done = arguments[0];
        const found = (list) => list.map((v) => [v.id, v.nodes.map((n) => n.target.join(' '))]);
        axe.run(document, {runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa']}})
            .then((r) => done([found(r.violations), found(r.incomplete)]), (e) => done([[['error', String(e)]], []]));""")
    assert violations == []
    unexplained = [(rule, target) for rule, targets in undecided for target in targets
                   if not (rule in UNDECIDED and UNDECIDED[rule](b, target))]
    assert unexplained == [], undecided


def test_web_server(served):
    """From a web server: the figures, and velnor.session's bytes."""
    b = served
    assert text(b, "figures") == native_lines("7000")[0]
    assert js(b, "return velnor.session('7000 2 3 0').transcript").encode() == velnor(b"7000 2 3 0")


@functools.lru_cache(maxsize=None)
def sweep_input():
    """tools/sweep.sh's session, split in lines."""
    return subprocess.run(["bash", os.path.join(ROOT, "tools", "sweep.sh"), "--input"],
                          capture_output=True, check=True).stdout.split(b"\n")


# A smaller session than the node comparison's: the sweep's first 200
# diameters, its last, a whole cycle, nothing, and bytes of every value.
SESSIONS = {
    "the sweep's start": lambda: b"\n".join(sweep_input()[:200]) + b"\n0\n",
    "the sweep's end": lambda: sweep_input()[-3] + b"\n",
    "a cycle": lambda: b"7000 2 3 0",
    "nothing": lambda: b"",
    "garbage": lambda: bytes((i * 7919 + (i >> 3) * 104729) % 256 for i in range(1 << 16)),
}


@pytest.mark.parametrize("name", SESSIONS)
def test_scripting_session(served, name):
    """velnor.session in the page gives native velnor's report."""
    stdin = SESSIONS[name]()
    got = js(served, "const r = velnor.session(new Uint8Array(arguments[0])); return [r.transcript, r.status]",
             list(stdin))
    assert got[0].encode() == velnor(stdin) and got[1] == 0


@pytest.mark.parametrize("args", [["7000", "abc", "1e400"], ["--format=jsonl", "300", "500"],
                                  ["--from=1", "--to=1e5", "--steps=40"], ["--list-columns"]])
def test_scripting_table(served, args):
    """velnor.table in the page gives native velnor-table's bytes and status."""
    got = js(served, "return velnor.table(arguments[0])", args)
    want = native_table(*args)
    assert got["stdout"].encode() == want.stdout and got["stderr"].encode() == want.stderr and \
        got["status"] == want.returncode, got["stderr"]


def test_scripting_inputs(served):
    """velnor.table reads standard input; a string goes in as UTF-8, the
    bytes velnor reads from a terminal."""
    b = served
    got = js(b, "return velnor.table(['--columns=diameter_m'], '100\\n200 km\\nabc\\n')")
    assert got["stdout"] == "diameter_m\r\n100\r\n2e+05\r\n" and got["status"] == 1
    word = "\u00e9t\u00e9\u20ac"
    got = js(b, "return velnor.session(arguments[0] + ' 7000 0').transcript", word)
    assert got.encode() == velnor(f"{word} 7000 0".encode())
    got = js(b, "return velnor.table(['--columns=diameter_m', arguments[0]])", word)
    want = native_table("--columns=diameter_m", word)
    assert got["stderr"].encode() == want.stderr and got["status"] == want.returncode, (got["stderr"], want.stderr)


def test_scripting_type_errors(served):
    """What the scripting interface cannot take is a TypeError naming what
    it takes."""
    thrown = js(served, """return [() => velnor.session(null), () => velnor.session(42), () => velnor.session({}),
        () => velnor.session(new ArrayBuffer(2)), () => velnor.table('--help'), () => velnor.table([7000]),
        () => velnor.table(['a\\0b']), () => velnor.table([], null)].map((f) => {
            try { f(); return 'no error'; } catch (e) { return `${e.constructor.name}: ${e.message}`; } })""")
    assert all(t.startswith("TypeError: velnor.") and ("string" in t or "NUL" in t) for t in thrown), thrown


def headline(b):
    return js(b, "return document.getElementById('headline').textContent")


def test_first_screen(page):
    """At 390 by 844 the field and the answer are on the first screen: the
    mass, each charge's energy to vaporize it, the impact's energy and the
    crater's width (twice its radius), velnor-table's digits for a reader."""
    b = page
    b.driver.set_window_size(390, 844)
    time.sleep(0.3)
    height = js(b, "return window.innerHeight")
    bottom = js(b, "return [document.getElementById('diameter').getBoundingClientRect().bottom,"
                   "document.getElementById('headline').getBoundingClientRect().bottom]")
    assert max(bottom) <= height, (bottom, height)
    row = {k: float(v) for k, v in native_row("7000").items()}
    want = (f"A sphere of iron pyrite 7,000 m across has a mass of {written(row['mass_kg'])} kilograms. Each of two "
            f"charges on its surface would need {written(row['vaporization_per_charge_mt'])} megatons of TNT to "
            f"vaporize it. Striking the Earth at 11.2 to 40 km/s, it would release "
            f"{written(row['impact_energy_min_mt'])} to {written(row['impact_energy_max_mt'])} megatons of TNT and "
            f"leave a crater {written(2 * row['crater_radius_min_km'])} to "
            f"{written(2 * row['crater_radius_max_km'])} km wide.")
    assert headline(b) == want


@pytest.mark.parametrize("word, note", [("20", "Below about 50 m across"), ("45", "Below about 50 m across"),
                                        ("50", None), ("7000", None), ("1000 km", None),
                                        ("1.1e6", "Above about 1,000 km across"),
                                        ("1e7", "Above about 1,000 km across")])
def test_limits(page, word, note):
    """Outside the sizes the model means, a note says so, beside the answer
    and among the impact's figures; between them, none."""
    b = page
    type_into(b, "diameter", word)
    notes = js(b, "return [...document.querySelectorAll('#limits .limit, [data-limits] .limit')]"
                  ".filter((e) => e.offsetParent !== null).map((e) => e.textContent)")
    if note is None:
        assert notes == []
    else:
        assert len(notes) == 2 and all(n.startswith(f"Note: {note}") for n in notes), notes


def fresh_tab(b, settings):
    """A new tab, nothing loaded yet, 1280 by 900; what it requests and logs
    recorded from here on."""
    b.new_tab()
    b.driver.set_window_size(1280, 900)
    b.url, b.shots = "file://" + settings["page"], settings["shots"]
    b.requests()
    b.console()
    b.kept_requests, b.kept_console = [], []
    return b


@pytest.mark.parametrize("width", [1280, 390])
def test_layout_shift(browser, settings, width):
    """The page ships its samples, range and figures: nothing moves when the
    core arrives and the plots are drawn (layout shift at most 0.02)."""
    b = fresh_tab(browser, settings)
    b.driver.set_window_size(width, 900)
    b.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
        window.shifts = 0; new PerformanceObserver((l) => { for (const e of l.getEntries())
            if (!e.hadRecentInput) window.shifts += e.value; }).observe({type: 'layout-shift', buffered: true});"""})
    b.start(b.url)
    time.sleep(0.5)
    shifts = js(b, "return window.shifts")
    assert shifts <= 0.02, f"{width} px: layout shift {shifts}"
    assert_clean(b)


@pytest.mark.parametrize("missing", ["WebAssembly", "DecompressionStream"])
def test_without_webassembly(browser, settings, missing):
    """Without WebAssembly, or without the DecompressionStream that inflates
    the core the page carries, the page says why it computes nothing, shows
    the figures it was made with, and its controls stay disabled; each
    plot's box says it draws nothing, and no sentence offers to read a
    plot."""
    b = fresh_tab(browser, settings)
    b.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": f"delete globalThis.{missing};"})
    b.driver.get("file://" + settings["page"])
    wait_for(b, "return !document.getElementById('no-core').hidden", 5)
    message = text(b, "no-core")
    assert shown(b, "no-core") and "did not start" in message and f"has no {missing})" in message, message
    enabled = js(b, "return [...document.querySelectorAll('main input, main button')].filter((e) => !e.disabled)"
                    ".map((e) => e.id || e.textContent)")
    assert enabled == [] and text(b, "figures") == native_lines("7000")[0], enabled
    assert "7,000 m across" in headline(b)
    seen = js(b, "return document.querySelector('main').innerText")
    assert seen.count("This plot is drawn by the page's JavaScript and WebAssembly") == 3 and \
        "arrow keys" not in seen, seen[-500:]
    assert_clean(b)


def test_without_javascript(browser, settings):
    """Without JavaScript the page says in words that it needs it, and each
    plot's box that it draws nothing there; what it shows is the figures it
    was made with, and nothing looks alive: no control to use, no plot to
    focus or read with the keys."""
    b = fresh_tab(browser, settings)
    b.driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": True})
    b.driver.get("file://" + settings["page"])
    time.sleep(0.5)
    document = b.driver.execute_cdp_cmd("DOM.getDocument", {"depth": -1})
    body = b.driver.execute_cdp_cmd("DOM.getOuterHTML", {"nodeId": document["root"]["nodeId"]})["outerHTML"]
    # The texts laid out on the screen, and nothing hidden.
    snapshot = b.driver.execute_cdp_cmd("DOMSnapshot.captureSnapshot", {"computedStyles": []})
    b.driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": False})
    strings = snapshot["strings"]
    laid_out = " ".join(" ".join(strings[i] for i in d["layout"]["text"] if i >= 0) for d in snapshot["documents"])
    laid_out = " ".join(laid_out.split())
    assert laid_out.count("This plot is drawn by the page's JavaScript and WebAssembly, which this browser does "
                          "not run here.") == 3 and "arrow keys" not in laid_out, laid_out[-600:]
    plots = re.findall(r'<div id="plot-[a-z]+"[^>]*>', body)
    assert len(plots) == 3 and not any("tabindex" in p for p in plots), plots
    noscript = body[body.index("<noscript><p"):body.index("</noscript>", body.index("<noscript><p"))]
    assert "JavaScript and WebAssembly" in noscript and "computed when the" in noscript, noscript
    main = body[body.index("<main"):body.index("</main>")]
    controls = re.findall(r"<(?:input|button)\b[^>]*>", main)
    assert controls and all(" disabled" in c for c in controls), [c for c in controls if " disabled" not in c]
    # The sample of the field's diameter, 7000, pressed as shipped.
    pressed = re.findall(r'<button[^>]*class="sample"[^>]*aria-pressed="(\w+)"', main)
    assert pressed == ["false", "true"] + ["false"] * 6, pressed
    assert_clean(b)


def box_distance(point, box):
    x, y = point
    bx, by, bw, bh = box
    return max(bx - x, 0, x - bx - bw) ** 2 + max(by - y, 0, y - by - bh) ** 2


def test_plots_phone(page):
    """At 390 px, the window narrowed: each plot's drawing area at least 300
    by 220; every sample's label beside its own dot, clear of every dot,
    label, the marker and the curves; a dot on each curve at the cursor,
    and no line across."""
    b = page
    b.driver.set_window_size(390, 900)
    time.sleep(0.5)
    for plot_id in PLOTS:
        area = js(b, "const o = document.querySelector(`#${arguments[0]} .u-over`).getBoundingClientRect();"
                     "return [o.width, o.height]", plot_id)
        assert area[0] >= 300 and area[1] >= 220, f"{plot_id}: drawing area {area}"
    labels_clear(b, 390)
    plot = b.driver.find_element(By.ID, "plot-crater")
    js(b, "arguments[0].scrollIntoView({block: 'center'}); arguments[0].focus()", plot)
    plot.send_keys(Keys.ARROW_RIGHT)
    points = js(b, "return [...document.querySelectorAll('#plot-crater .u-cursor-pt')]"
                   ".filter((p) => getComputedStyle(p).display !== 'none' && p.getBoundingClientRect().width > 0).length")
    across = js(b, "const y = document.querySelector('#plot-crater .u-cursor-y');"
                   "return y !== null && getComputedStyle(y).display !== 'none'")
    assert points == 4 and not across, (points, across)


def test_plots_fresh_phone(settings):
    """Loaded afresh in a window 390 px wide whose scrollbar takes its room,
    as a desktop browser's does: each plot's drawing area at least 300 by
    220."""
    b = Browser(390, 900, scrollbars=True)
    try:
        b.start("file://" + settings["page"])
        room = js(b, "return window.innerWidth - document.documentElement.clientWidth")
        areas = js(b, "return [...document.querySelectorAll('.plot .u-over')].map((o) => "
                      "[o.getBoundingClientRect().width, o.getBoundingClientRect().height])")
        assert room > 0 and len(areas) == 3 and all(w >= 300 and h >= 220 for w, h in areas), (room, areas)
    finally:
        b.close()


FROM_SUPERSCRIPT = str.maketrans("\u207b\u2070\u00b9\u00b2\u00b3\u2074\u2075\u2076\u2077\u2078\u2079", "-0123456789")


def tick_number(label):
    """An axis's label read back as a number, in digits as a reader would
    type it ("1,500" 1500, "2.5 million" 2.5e6, "10¹²" 1e12, "2 × 10⁻⁵"
    2e-5), or None."""
    t = " ".join(label.replace(",", "").split())
    m = re.fullmatch("(?:([0-9.]+) \u00d7 )?10([\u207b\u2070\u00b9\u00b2\u00b3\u2074-\u2079]+)", t)
    if m:
        return f"{m.group(1) or '1'}e{m.group(2).translate(FROM_SUPERSCRIPT)}"
    m = re.fullmatch("([0-9.]+)(?: (million|billion))?", t)
    return m and m.group(1) + {"million": "e6", "billion": "e9", None: ""}[m.group(2)]


def plain_ticks(labels, where):
    """Each label is its number as the rows write one (tests/web/reader.py),
    a bare power of ten without its "1 ×"; returns the numbers, rising."""
    numbers = [tick_number(t) for t in labels]
    assert None not in numbers, f"{where}: labels {labels}"
    for label, n in zip(labels, numbers):
        want = given_text(n)
        assert " ".join(label.split()) in (want, want.removeprefix("1 \u00d7 ")) and \
            (want.startswith("1 \u00d7 ") or " \u00d7 " not in label or not label.startswith("1 ")), \
            f"{where}: {label!r} for {n}, not {want!r}"
    values = [float(n) for n in numbers]
    assert values == sorted(values) and len(set(values)) == len(values), f"{where}: labels {labels}"
    return values


def left_edge_ink(b, plot_id):
    """The pixels of the axes' colour in the chart's first three columns,
    beside the drawing: where a label of the values too wide for its axis
    runs out."""
    return js(b, """
        const el = document.getElementById(arguments[0]);
        const o = el.querySelector('.u-over'), c = el.querySelector('canvas'), r = devicePixelRatio;
        const dark = matchMedia('screen and (prefers-color-scheme: dark)').matches;
        const data = c.getContext('2d').getImageData(0, Math.round(o.offsetTop * r), Math.round(3 * r),
            Math.round(o.offsetHeight * r)).data;
        let n = 0;
        for (let i = 0; i < data.length; i += 4)
            if (data[i + 3] > 128 && (dark ? data[i] > 150 : data[i] < 100)) n++;
        return n;""", plot_id)


def edge_ink(b, plot_id):
    """The pixels of the curves' colours in the column one pixel inside each
    edge of the drawing, left and right."""
    return js(b, """
        const el = document.getElementById(arguments[0]);
        const o = el.querySelector('.u-over'), c = el.querySelector('canvas'), r = devicePixelRatio;
        const ctx = c.getContext('2d');
        const ink = (x) => {
            const data = ctx.getImageData(Math.round(x * r), Math.round(o.offsetTop * r), 1,
                Math.round(o.offsetHeight * r)).data;
            let n = 0;
            for (let i = 0; i < data.length; i += 4)
                if (data[i + 3] > 200 && Math.max(data[i], data[i + 1], data[i + 2]) -
                    Math.min(data[i], data[i + 1], data[i + 2]) > 70) n++;
            return n;
        };
        return [ink(o.offsetLeft + 1), ink(o.offsetLeft + o.offsetWidth - 2)];""", plot_id)


@pytest.mark.parametrize("start, end, steps, word, width", [
    ("1000", "3000", "41", "1500", 1280), ("20000", "30000", "30", "25000", 390), ("100", "200", "50", "150", 1280),
    ("10", "1e6", "301", "7000", 390), ("3e5", "1e4", "64", "50000", 1280), ("1e-3", "1e9", "301", "7000", 1280)])
def test_plots_fit(page, start, end, steps, word, width):
    """The plots fit the sweep: the x-axis from From to To (the marker where
    they put the field's diameter, the curves to both edges), only the
    samples in the sweep marked, the labels clear; each axis labelled in the
    rows' plain numbers, the diameters' within the sweep."""
    b = page
    b.driver.set_window_size(width, 900)
    time.sleep(0.3)
    set_sweep(b, start, end, steps)
    type_into(b, "diameter", word)
    low, high = sorted((float(start), float(end)))
    for plot_id in PLOTS:
        g = plot_geometry(b, plot_id, (start, end, steps), word)
        assert abs(float(g["left"]) - g["x"](float(word))) < 1.5, f"{plot_id}: the marker at {g['left']}"
        assert min(edge_ink(b, plot_id)) >= 1, f"{plot_id}: curves at the edges {edge_ink(b, plot_id)}"
        ticks = js(b, "const d = document.querySelector(`#${arguments[0]} .uplot`).dataset;"
                      "return [JSON.parse(d.ticks0), JSON.parse(d.ticks1)]", plot_id)
        diameters = plain_ticks(ticks[0], f"{plot_id}'s diameters")
        plain_ticks(ticks[1], f"{plot_id}'s values")
        assert len(diameters) >= 3 and low * (1 - 1e-9) <= diameters[0] and diameters[-1] <= high * (1 + 1e-9), \
            f"{plot_id}: {ticks[0]} for {start} to {end}"
        # Side by side, each label has room, five pixels a character at
        # least, and the chart holds it whole.
        places = [g["x"](d) for d in diameters]
        assert all(q - p >= 2.5 * (len(a) + len(c)) for p, q, a, c in zip(places, places[1:], ticks[0], ticks[0][1:])), \
            f"{plot_id}: labels over each other: {list(zip(ticks[0], places))}"
        assert left_edge_ink(b, plot_id) == 0, f"{plot_id}: the values' labels past the chart's left edge"
        chart = js(b, "return document.querySelector(`#${arguments[0]} .uplot`).offsetWidth", plot_id)
        assert places[0] >= 2.5 * len(ticks[0][0]) and places[-1] + 2.5 * len(ticks[0][-1]) <= chart, \
            f"{plot_id}: labels past the chart's edges: {list(zip(ticks[0], places))}, {chart} px"
        # The curves from near the bottom of the drawing to near its top.
        numbers = sweep_numbers(start, end, steps)
        heights = [g["y"](v) for c in PLOT_COLUMNS[plot_id] for v in numbers[c] if v > 0]
        top, height = g["area"][1], g["area"][3]
        assert min(heights) < top + 0.1 * height and max(heights) > top + 0.9 * height, \
            f"{plot_id}: curves from {min(heights) - top:.0f} to {max(heights) - top:.0f} of {height} px"
    labels_clear(b, width, (start, end, steps), word, curves=float(high) / float(low) < 1e9)


def test_samples_phone(page):
    """The sample of the field's diameter is pressed, the others not; on a
    phone the samples are one row that scrolls sideways, and velnor's exact
    lines scroll inside their box, with a cue."""
    b = page
    pressed = lambda: js(b, "return [...document.querySelectorAll('#samples button')]"  # noqa: E731
                            ".map((e) => e.getAttribute('aria-pressed'))")
    assert pressed() == ["false", "true"] + ["false"] * 6
    b.driver.find_elements(By.CSS_SELECTOR, "#samples button")[2].click()
    assert pressed() == ["false"] * 2 + ["true"] + ["false"] * 5
    type_into(b, "diameter", "123")
    assert pressed() == ["false"] * 8
    b.driver.set_window_size(390, 900)
    time.sleep(0.3)
    strip = js(b, "const s = document.getElementById('samples'); return [s.getBoundingClientRect().height,"
                  "s.scrollWidth > s.clientWidth]")
    assert strip[0] <= 120 and strip[1], strip
    b.driver.find_element(By.ID, "view-exact").click()
    box = js(b, "const p = document.getElementById('figures'); return [p.scrollWidth > p.clientWidth,"
                "getComputedStyle(p).overflowX, document.querySelector('.scroll-cue').offsetParent !== null]")
    assert box == [True, "auto", True], box


def curve_ink(directory):
    """How many pixels of the sheets rendered in colour into directory
    (PPM) are the plots' blue or green, as dark as the light scheme's
    curves (the dark scheme's are paler): the curves as printed."""
    ink = 0
    for name in sorted(n for n in os.listdir(directory) if n.endswith(".ppm")):
        with open(os.path.join(directory, name), "rb") as f:
            pixels = f.read().split(maxsplit=4)[4]
        for i in range(0, len(pixels) - 2, 3):
            r, g, b_ = pixels[i], pixels[i + 1], pixels[i + 2]
            ink += (g > r + 40 or b_ > r + 40) and max(r, g, b_) < 190
    return ink


def marker_lines(directory):
    """How many upright red lines the sheets rendered in colour into
    directory (PPM, 72 dpi) hold, each at least 40 pixels long: the marker,
    once on each plot as printed (the curves are never upright)."""
    lines = 0
    for name in sorted(n for n in os.listdir(directory) if n.endswith(".ppm")):
        with open(os.path.join(directory, name), "rb") as f:
            _, w, h, _, pixels = f.read().split(maxsplit=4)
        w, h = int(w), int(h)
        red = [[False] * h for _ in range(w)]
        for y in range(h):
            for x in range(w):
                r, g, b_ = pixels[3 * (y * w + x):3 * (y * w + x) + 3]
                red[x][y] = r > 120 and r - g > 60 and r - b_ > 40
        upright = []
        for x in range(w):
            run = longest = 0
            for v in red[x]:
                run = run + 1 if v else 0
                longest = max(longest, run)
            upright.append(longest >= 40)
        lines += sum(1 for x in range(w) if upright[x] and (x == 0 or not upright[x - 1]))
    return lines


def swatch_runs(pgm, scale, page_words):
    """The legends' swatches of the two speeds on one sheet, as printed in
    grey (pgm, a pdftoppm -gray rendering, scale its pixels a point): for
    each legend label of a speed ("impact at 40 km/s:"), its speed and how
    many dashes its swatch, just left of the label, has along its darkest
    row."""
    _, w, h, _, pixels = pgm.split(maxsplit=4)
    w, h = int(w), int(h)
    found = []
    for k, (_, y0, _, y1, word) in enumerate(page_words):
        if word not in ("11.2", "40") or k + 1 == len(page_words) or page_words[k + 1][4] != "km/s:":
            continue
        # The label's first word: back along its line while the gap is a
        # space and the word is no value of the entry before.
        first = k
        while first > 0 and abs(page_words[first - 1][1] - y0) < 1 and \
                page_words[first][0] - page_words[first - 1][2] < 8 and \
                not re.fullmatch(r"[0-9.,\u00d7\u207b\u2070-\u2079\u00b2\u00b3\u00b9]+|million|billion|km/s:",
                                 page_words[first - 1][4]):
            first -= 1
        left, right = int((page_words[first][0] - 22) * scale), int((page_words[first][0] - 1) * scale)
        rows = [pixels[y * w + left:y * w + right] for y in range(max(int(y0 * scale), 0), min(int(y1 * scale), h))]
        row = max(rows, key=lambda r: sum(v < 160 for v in r))
        dashes = sum(1 for i, v in enumerate(row) if v < 160 and (i == 0 or row[i - 1] >= 160))
        found.append((word, dashes, sum(v < 160 for v in row) / len(row)))
    return found


def pdf_pages(b, paper):
    """The page printed on A4 or Letter: for each sheet, how far down its
    printable area the ink goes (0 to 1); the text of all of them, laid out,
    and of each sheet in reading order; the plots' curves and markers as
    printed (curve_ink, marker_lines); and the legends' swatches of each
    speed, in grey (swatch_runs)."""
    width, height = {"A4": (8.27, 11.69), "Letter": (8.5, 11.0)}[paper]
    pdf = b.driver.execute_cdp_cmd("Page.printToPDF", {"paperWidth": width, "paperHeight": height,
                                                        "preferCSSPageSize": False, "printBackground": True})
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "page.pdf")
        with open(path, "wb") as f:
            f.write(base64.b64decode(pdf["data"]))
        words = subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True, check=True, text=True).stdout
        # In reading order, where a heading is a line of its own.
        read = subprocess.run(["pdftotext", path, "-"], capture_output=True, check=True, text=True).stdout
        boxes = subprocess.run(["pdftotext", "-bbox", path, "-"], capture_output=True, check=True, text=True).stdout
        subprocess.run(["pdftoppm", "-gray", "-r", "30", path, os.path.join(d, "p")], check=True)
        fills = []
        for name in sorted(n for n in os.listdir(d) if n.endswith(".pgm")):
            with open(os.path.join(d, name), "rb") as f:
                data = f.read()
            _, w, h, _, pixels = data.split(maxsplit=4)
            w, h = int(w), int(h)
            rows = [pixels[y * w:(y + 1) * w] for y in range(h)]
            inked = [y for y, r in enumerate(rows) if min(r) < 160]
            margin = 15 / 25.4 / height  # the 15 mm margins
            fills.append(((inked[-1] + 1) / h - margin) / (1 - 2 * margin) if inked else 0)
        colour = os.path.join(d, "colour")
        os.mkdir(colour)
        subprocess.run(["pdftoppm", "-r", "30", path, os.path.join(colour, "p")], check=True)
        curves = curve_ink(colour)
        plots = os.path.join(d, "plots")
        os.mkdir(plots)
        swatches = []
        for n, sheet in enumerate(boxes.split("<page ")[1:]):
            page_words = [(float(x0), float(y0), float(x1), float(y1), html.unescape(t)) for x0, y0, x1, y1, t in
                          re.findall(r'<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">'
                                     r'([^<]*)</word>', sheet)]
            if "km/s:" not in [t for *_, t in page_words]:
                continue
            grey = os.path.join(d, f"g{n}")
            subprocess.run(["pdftoppm", "-gray", "-r", "150", "-f", str(n + 1), "-l", str(n + 1), "-singlefile", path,
                            grey], check=True)
            with open(grey + ".pgm", "rb") as f:
                swatches += swatch_runs(f.read(), 150 / 72, page_words)
            subprocess.run(["pdftoppm", "-r", "72", "-f", str(n + 1), "-l", str(n + 1), "-singlefile", path,
                            os.path.join(plots, f"p{n}")], check=True)
        markers = marker_lines(plots)
    return fills, words, read.split("\f"), (curves, markers), swatches


def kept_together(b):
    """Each heading the paper shows, with the first words of what must stay
    on its sheet after it: the next heading, the group's first figure, the
    first plot, the key's first sample."""
    return js(b, """
        // Laid out and drawn: not in a closed <details>, whose contents keep
        // their boxes.
        const shown = (e) => e.getClientRects().length > 0 && e.checkVisibility();
        const firstWords = (e) => e.textContent.trim().split(/\\s+/).slice(0, 2).join(' ');
        const all = [...document.querySelectorAll('h2, h3, .key .group-label, .readable .row dt, figcaption, .key li')]
            .filter(shown);
        const pairs = [];
        all.forEach((e, i) => {
            if (e.matches('h2, h3, .group-label') && i + 1 < all.length) pairs.push([e.textContent.trim(),
                firstWords(all[i + 1])]);
        });
        return pairs;""")


def headings_kept(pages, pairs, where):
    """No heading ends a sheet: what follows it (kept_together) starts on
    the same sheet, after it."""
    at = 0
    for heading, following in pairs:
        sheet = next((k for k in range(at, len(pages))
                      if heading in [" ".join(line.split()) for line in pages[k].split("\n")]), None)
        assert sheet is not None, f"{where}: the heading {heading!r} not on paper from sheet {at + 1}"
        after = pages[sheet][pages[sheet].index(heading) + len(heading):]
        assert re.search(r"\s+".join(map(re.escape, following.split())), after), \
            f"{where}: {heading!r} ends sheet {sheet + 1}, before {following!r}"
        at = sheet


@pytest.mark.parametrize("paper, dark", [("A4", False), ("Letter", False), ("A4", True)],
                         ids=["A4", "Letter", "A4-dark"])
def test_print_pages(page, paper, dark):
    """Printed on A4 and Letter: no half-empty page but the last, nor a
    near-empty last one, no heading at the foot of a page, no sentence only
    a screen needs, and the page's address and the date; the plots' curves
    on the paper, in the light scheme's colours, from a dark screen too;
    the legends' swatches of the two speeds told apart in grey, solid at
    11.2 km/s and dashed at 40."""
    b = page
    tick_tables(b)
    if dark:
        b.emulate(dark=True)
    pairs = kept_together(b)
    fills, words, pages, (curves, markers), swatches = pdf_pages(b, paper)
    print(paper, "sheets filled to", [round(f, 2) for f in fills], "curves", curves, "swatches", swatches)
    # About 470 pixels at 30 dpi; a canvas covered on paper leaves the
    # legends' swatches alone, under 80.
    assert curves > 250, f"{paper}: the plots' curves not on paper ({curves})"
    assert markers == 3, f"{paper}: {markers} markers on paper, not one a plot"
    # The first sheet full but for a heading, its sentence and first row,
    # which go on together (a group breaks between its rows), no other but
    # the last much less than three quarters (a plot is not cut in two),
    # nor the last under a quarter.
    assert len(fills) >= 3 and fills[0] > 0.8 and min(fills[:-1]) > 0.7, f"{paper}: {fills}"
    assert fills[-1] > 0.25, f"{paper}: a near-empty last page: {fills}"
    assert len(pairs) >= 9 and "Against the diameter" in dict(pairs), pairs
    headings_kept(pages, pairs, paper)
    # Four pairs of curves, a swatch each, the two of a pair each as drawn.
    speeds = {speed: [n for w, n, ink in swatches if w == speed and ink > 0.4] for speed in ("11.2", "40")}
    assert speeds == {"11.2": [1] * 4, "40": speeds["40"]} and len(speeds["40"]) == 4 and min(speeds["40"]) >= 2, \
        f"{paper}: the swatches' dashes {swatches}"
    flat = " ".join(words.split())
    # The line as written, and on paper, where a long address may break
    # anywhere: the same characters, white space aside.
    # The address that reopens the page as it is, the tables ticked.
    said = f"Printed on {time.strftime('%-d %B %Y')} from {b.url}#d=7000&from=10&to=1e6&steps=301&dt=1&hli=1"
    assert text(b, "printed") == said, text(b, "printed")
    assert "".join(said.split()) in "".join(flat.split()), flat[-400:]
    for screen_only in ("arrow keys", "pointer", "Copy link", "Save CSV", "pause, press Enter", "console"):
        assert screen_only not in flat, f"{paper}: {screen_only!r} on paper"


# The goal, 50 ms, in every field: the best of three tries (a busy machine
# lengthens a task now and then), each typing other words; a sweep computed
# in one task (400 ms and more) does not pass, nor the collection of a
# sweep's garbage when its rows were texts (150 ms and more; test_garbage).
LONGEST_TASK = {"diameter": 50, "from": 50, "to": 50, "steps": 50}


def test_typing_throttled(page):
    """With the processor four times slower, no task while typing in any
    field passes LONGEST_TASK."""
    b = page
    b.driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 4})
    try:
        # The best of three tries a field, each typing other words (the
        # same words again would leave the figures as they are, and time
        # nothing): other work on the machine (the test runs alone, but the
        # machine may be shared) lengthens a task now and then, while a
        # task of the page's own that is too long is too long every time.
        for field, words in (("diameter", ("12345", "23456", "34567")), ("from", ("25", "26", "27")),
                             ("to", ("3e5", "4e5", "5e5")), ("steps", ("3000", "3001", "2999"))):
            tries = []
            while len(tries) < 3 and (not tries or min(tries) > LONGEST_TASK[field]):
                tries.append(longest_task(b, lambda: (type_slowly(b, field, words[len(tries)]), time.sleep(0.6))))
            print(f"{field}: the longest task {tries} ms")
            assert min(tries) <= LONGEST_TASK[field], f"{field}: a task of {min(tries)} ms at best of {tries}"
    finally:
        b.driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 1})


def test_garbage(page):
    """After a sweep of 5,000 steps, From and To edited with the processor
    four times slower: no pause to collect the page's garbage passes 50 ms,
    as Chromium's trace times them (the Long Tasks API sees none)."""
    b = page
    set_sweep(b, "10", "1e6", "5000")
    fields = ["10", "1e6", "5000"]

    def edit():
        for field, value in (("from", "20"), ("to", "3e5"), ("from", "30"), ("to", "4e5")):
            fields[0 if field == "from" else 1] = value
            js(b, "const f = document.getElementById(arguments[0]); f.value = arguments[1];"
                  "f.dispatchEvent(new Event('change'))", field, value)
            assert sweep_drawn(b, fields), f"{fields} not drawn"
            time.sleep(0.3)
    b.driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 4})
    try:
        events = b.trace(["devtools.timeline", "v8", "disabled-by-default-v8.gc"], edit)
    finally:
        b.driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 1})
    pauses = [e["dur"] / 1000 for e in events if e.get("ph") == "X" and e["name"] in ("MajorGC", "MinorGC")]
    print(f"{len(pauses)} collections, the longest {max(pauses, default=0):.1f} ms")
    assert pauses and max(pauses) <= 50, sorted(pauses)[-5:]


class Compressing(http.server.SimpleHTTPRequestHandler):
    """A web server as a site serves the page: gzip where the browser takes
    it, and a robots.txt."""

    def log_message(self, *args):
        pass

    def do_GET(self):
        path = self.translate_path(self.path.split("?")[0].split("#")[0])
        if not os.path.isfile(path):
            return self.send_error(404)
        with open(path, "rb") as f:
            body = f.read()
        gzipped = "gzip" in self.headers.get("Accept-Encoding", "")
        if gzipped:
            body = gzip.compress(body, mtime=0)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        if gzipped:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


LIGHTHOUSE = os.path.join(ROOT, "web", "node_modules", "lighthouse", "cli", "index.js")


def test_lighthouse(settings, tmp_path):
    """Lighthouse (npm, test-only) on the page from 127.0.0.1, with the
    installed Chromium: accessibility, best practices and SEO 100,
    performance at least 95 on a desktop and 90 on a phone, layout shift at
    most 0.02."""
    shutil.copy(settings["page"], tmp_path / "velnor.html")
    (tmp_path / "robots.txt").write_text("User-agent: *\nAllow: /\n")
    handler = functools.partial(Compressing, directory=str(tmp_path))
    httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{httpd.server_address[1]}/velnor.html"
    flags = "--headless=new --disable-gpu" + (" --no-sandbox" if os.geteuid() == 0 else "")
    found = {}
    try:
        for form, least in (("mobile", 0.90), ("desktop", 0.95)):
            out = tmp_path / f"{form}.json"
            preset = ["--preset=desktop"] if form == "desktop" else []
            subprocess.run(["node", LIGHTHOUSE, url, "--quiet", "--output=json", f"--output-path={out}",
                            f"--chrome-flags={flags}", *preset], check=True, timeout=240,
                           env={**os.environ, "CHROME_PATH": shutil.which("chromium") or "/usr/bin/chromium"})
            report = json.loads(out.read_text())
            scores = {c: report["categories"][c]["score"] for c in report["categories"]}
            shift = report["audits"]["cumulative-layout-shift"]["numericValue"]
            found[form] = (scores, shift)
            print(form, scores, "layout shift", shift)
            assert scores["accessibility"] == scores["best-practices"] == scores["seo"] == 1, (form, scores)
            assert scores["performance"] >= least and shift <= 0.02, (form, scores, shift)
    finally:
        httpd.shutdown()


@pytest.mark.parametrize("width", [1280, 390])
def test_labels_crowded(page, width):
    """A sweep over twelve decades crowds the samples' dots together: each
    label still beside its own dot, nearer it than any other."""
    b = page
    b.driver.set_window_size(width, 900)
    time.sleep(0.3)
    set_sweep(b, "1e-3", "1e9", "301")
    settled(b)
    labels_clear(b, width, ("1e-3", "1e9", "301"), curves=False)
