#!/usr/bin/env python3
"""The notebook, executed: fails unless every cell runs, and unless each
cell's text output and pictures are those the committed notebook carries,
so that what a reader sees on a code host is what these sources give.

    notebook.py JUPYTER_NBCONVERT NOTEBOOK EXECUTED

With VELNOR_NOTEBOOK_UPDATE=1 it copies the executed notebook over
NOTEBOOK instead of failing on a difference.
"""
import json
import os
import shutil
import subprocess
import sys


def outputs(path):
    """Each code cell's outputs: its printed text and text results, and how
    many pictures it shows."""
    with open(path, encoding="utf-8") as f:
        cells = json.load(f)["cells"]
    shown = []
    for cell in cells:
        if cell["cell_type"] != "code":
            continue
        texts, pictures = [], 0
        for out in cell["outputs"]:
            if out["output_type"] == "stream":
                texts.append("".join(out["text"]))
            elif out["output_type"] in ("execute_result", "display_data"):
                data = out["data"]
                pictures += "image/png" in data
                if "image/png" not in data:
                    texts.append("".join(data.get("text/plain", "")))
            elif out["output_type"] == "error":
                texts.append(out["ename"] + ": " + out["evalue"])
        shown.append((texts, pictures))
    return shown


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
