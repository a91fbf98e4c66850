#!/usr/bin/env python3
"""The notebook, executed: fails unless every cell runs, and unless each
cell's outputs are those the committed notebook carries, so that what a
reader sees on a code host is what these sources give: its tables cell by
cell and its texts word by word, every number compared as the number it
writes (not as pandas lays it out), and its pictures.

    notebook.py JUPYTER_NBCONVERT NOTEBOOK EXECUTED

With VELNOR_NOTEBOOK_UPDATE=1 it copies the executed notebook over
NOTEBOOK instead of failing on a difference.
"""
import html.parser
import json
import os
import re
import shutil
import subprocess
import sys


class Cells(html.parser.HTMLParser):
    """The cells of an HTML table (a DataFrame as the notebook shows it),
    row by row."""

    def __init__(self):
        super().__init__()
        self.rows, self.cell = [], None

    def handle_starttag(self, tag, attrs):
        if tag == "tr":
            self.rows.append([])
        elif tag in ("td", "th"):
            self.cell = ""

    def handle_endtag(self, tag):
        if tag in ("td", "th") and self.cell is not None:
            self.rows[-1].append(self.cell.strip())
            self.cell = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data


def read(text):
    """A text as its words, each number among them as the float it
    writes: so that the same figures compare equal however a version of
    pandas or numpy spaces, wraps or pads them ("7.0", "7.000000")."""
    words = []
    for word in re.findall(r"[^\s,()\[\]{}]+", text):
        try:
            number = float(word)
        except ValueError:
            words.append(word)
            continue
        words.append(number if number == number else "nan")  # NaN is no number equal to itself
    return words


def shown(out):
    """What an output shows, as compared: a table's cells, row by row, each
    read as its words and numbers; any other text read so; a picture as
    such."""
    if out["output_type"] == "stream":
        return read("".join(out["text"]))
    if out["output_type"] == "error":
        return read(out["ename"] + ": " + out["evalue"])
    data = out.get("data", {})
    if "image/png" in data:
        return "a picture"
    if "<table" in "".join(data.get("text/html", "")):
        table = Cells()
        table.feed("".join(data["text/html"]))
        return [[read(cell) for cell in row] for row in table.rows]
    return read("".join(data.get("text/plain", "")))


def outputs(path):
    """What each code cell shows: its outputs, compared by their words and
    numbers rather than by their layout."""
    with open(path, encoding="utf-8") as f:
        cells = json.load(f)["cells"]
    return [[shown(out) for out in cell["outputs"]] for cell in cells if cell["cell_type"] == "code"]


def main():
    nbconvert, notebook, executed = sys.argv[1:]
    run = subprocess.run([nbconvert, "--to", "notebook", "--execute", "--ExecutePreprocessor.timeout=600",
                          "--ExecutePreprocessor.record_timing=False", "--output-dir", os.path.dirname(executed),
                          "--output", os.path.basename(executed), notebook], capture_output=True, text=True,
                         check=False)
    if run.returncode != 0:
        print(run.stderr[-4000:], file=sys.stderr)
        sys.exit(f"notebook.py: a cell of {notebook} failed")
    got, want = outputs(executed), outputs(notebook)
    if got == want:
        print(f"{notebook}: {len(got)} code cells run, their outputs as committed")
        return
    if os.environ.get("VELNOR_NOTEBOOK_UPDATE") == "1":
        shutil.copyfile(executed, notebook)
        print(f"{notebook} updated")
        return
    for k, (g, w) in enumerate(zip(got, want)):
        if g != w:
            print(f"code cell {k + 1}: committed {w!r}\nnow       {g!r}", file=sys.stderr)
    sys.exit(f"notebook.py: {notebook} does not hold the outputs these sources give; "
             "VELNOR_NOTEBOOK_UPDATE=1 renews it")


if __name__ == "__main__":
    main()
