"""frame(): table()'s arrays as a pandas DataFrame, with the index of the
Series it was given (so that it joins the data the diameters came from),
the figures' dtypes, the units in its attrs, the notes of missing rows,
no copy of the arrays, and a plain ImportError without pandas."""
import os
import subprocess
import sys

import numpy as np
import pytest

import velnor

pandas = pytest.importorskip("pandas")
NOTES = ["note_min_depth_over_5km", "note_max_depth_over_5km", "note_min_depth_over_35km", "note_max_depth_over_35km"]


def test_a_frame_holds_tables_figures_in_columns_order():
    given = ["300", "1.5 km", 7e3, 380000]
    df = velnor.frame(given)
    t = velnor.table(given)
    assert list(df.columns) == list(t) == [c.name for c in velnor.columns()]
    assert isinstance(df.index, pandas.RangeIndex) and len(df) == 4
    for name, array in t.items():
        assert df[name].dtype == array.dtype == (np.bool_ if name in NOTES else np.float64), name
        assert df[name].to_numpy().tobytes() == array.tobytes(), name
    assert df.attrs["units"] == {c.name: c.library_unit for c in velnor.columns()}


def test_a_series_index_is_kept_so_that_the_rows_join_their_data():
    catalogue = pandas.DataFrame({"diameter": ["7 km", "300 m", "1.5km", "40000"], "kind": list("SCSS")},
                                 index=pandas.Index(["chicxulub", "hermes", "geographos", "eros"], name="body"))
    joined = catalogue.join(velnor.frame(catalogue["diameter"], ["diameter_m", "mass_kg"]))
    assert joined["diameter_m"].tolist() == [7000.0, 300.0, 1500.0, 40000.0]
    assert not joined.isna().any().any()
    # Shuffled, the rows still join by their names.
    shuffled = catalogue.sample(frac=1, random_state=3)
    again = catalogue.join(velnor.frame(shuffled["diameter"], ["diameter_m"]))
    assert again["diameter_m"].tolist() == joined["diameter_m"].tolist()


def test_an_index_given_as_the_diameters_is_the_frames():
    sizes = pandas.Index([7000.0, 300.0, 1500.0], name="diameter")
    df = velnor.frame(sizes, ["mass_kg", "diameter_km"])
    assert df.index.equals(sizes) and df.index.name == "diameter"
    assert df["diameter_km"].tolist() == [7.0, 0.3, 1.5]
    words = pandas.Index(["7 km", "300 m"])
    assert velnor.frame(words, ["diameter_m"]).index.equals(words)


def test_a_sweeps_frame_is_the_frame_of_its_diameters():
    df = velnor.sweep_frame(10, 1e6, 301)
    d = velnor.sweep(10, 1e6, 301, ["diameter_m"])["diameter_m"]
    want = velnor.frame(d)
    assert df.equals(want) and isinstance(df.index, pandas.RangeIndex)
    assert [str(t) for t in df.dtypes] == [str(t) for t in want.dtypes]
    assert df.attrs["units"] == want.attrs["units"]
    asked = velnor.sweep_frame("1e5", 10, 5, ["diameter_m", NOTES[0]], threads=2)
    assert list(asked.columns) == ["diameter_m", NOTES[0]] and asked["diameter_m"].tolist() == [1e5, 1e4, 1e3, 100, 10]
    with pytest.raises(ValueError, match=r'^start: "0" is not a positive number'):
        velnor.sweep_frame(0, 10, 3)


def test_columns_in_the_order_asked_notes_among_them():
    asked = [NOTES[0], "mass_kg", NOTES[3], "diameter_km", "richter_magnitude_max"]
    df = velnor.frame([7000, 380000], asked)
    assert list(df.columns) == asked
    assert df[NOTES[0]].tolist() == [False, True] and df["diameter_km"].tolist() == [7.0, 380.0]
    assert list(velnor.frame([7000], [NOTES[1]]).columns) == [NOTES[1]]
    assert velnor.frame([], ["mass_kg", NOTES[0]]).shape == (0, 2)


def test_missing_rows_are_nan_and_their_notes_na():
    d = pandas.Series(["7 km", None, "380 km", "7,000", np.nan], index=list("abcde"))
    df = velnor.frame(d, ["diameter_m", NOTES[0]], errors="coerce")
    assert df["diameter_m"].isna().tolist() == [False, True, False, True, True]
    assert str(df[NOTES[0]].dtype) == "boolean"
    assert df[NOTES[0]].isna().tolist() == [False, True, False, True, True]
    assert df[NOTES[0]].tolist()[::2] == [False, True, pandas.NA]
    assert list(df.index) == list("abcde")
    with pytest.raises(ValueError, match=r"^diameters\[3\] \(label 'd'\): \"7,000\" has marks between its digits: type 7000$"):
        velnor.frame(d.fillna("1"))


# A process that makes a frame of a million rows, all columns, and prints
# its peak resident memory before and after, and the bytes the frame holds.
MEMORY = """
import numpy, velnor
def peak():
    with open("/proc/self/status") as f:
        return next(int(line.split()[1]) * 1024 for line in f if line.startswith("VmHWM:"))
d = numpy.geomspace(10, 1e6, 10**6)
velnor.frame(d[:10])
before = peak()
df = velnor.frame(d)
columns = velnor.columns()
notes = sum(c.name.startswith("note_") for c in columns)
print(before, peak(), df.memory_usage(index=False).sum(), len(columns) - notes, notes)
"""


@pytest.mark.timeout(120)
@pytest.mark.skipif("libasan" in os.environ.get("LD_PRELOAD", ""),
                    reason="AddressSanitizer's allocator keeps what is freed, which is no memory of the frame's")
def test_a_frame_takes_no_memory_beyond_its_arrays():
    out = subprocess.run([sys.executable, "-c", MEMORY], capture_output=True, text=True, env=os.environ,
                         check=True).stdout
    before, after, arrays, numbers, notes = (int(v) for v in out.split())
    # A double a row for each figure, a bool for each note.
    assert arrays == 10**6 * (numbers * 8 + notes)
    assert after - before <= 1.1 * arrays, f"grew {after - before:,} bytes for {arrays:,} of arrays"


def test_without_pandas_frame_says_so_in_one_import_error():
    script = """
import sys
sys.modules["pandas"] = None
import velnor
assert velnor.table([7000], ["mass_kg"])
for call in (lambda: velnor.frame([7000]), lambda: velnor.sweep_frame(10, 100, 3)):
    try:
        call()
    except ImportError as e:
        print(e)
"""
    out = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, env=os.environ, check=True)
    assert out.stdout == ("velnor.frame() needs pandas (Debian's python3-pandas, or pip install pandas); "
                          "velnor.table() gives the same columns as numpy arrays\n"
                          "velnor.sweep_frame() needs pandas (Debian's python3-pandas, or pip install pandas); "
                          "velnor.table() gives the same columns as numpy arrays\n")
