"""Diameters as data files write them: a str read as metres, with m or km
if the writer likes, anything velnor would read only in part refused with
what velnor would read (strict=False: velnor's own rule, as velnor-table
reads a word); missing and refused values as rows of NaN (errors="nan");
evaluate() on arrays; and one rule for each type of argument."""
import decimal
import fractions
import os

import numpy as np
import pytest

import velnor
from conftest import native_table

NOTES = ["note_min_depth_over_5km", "note_max_depth_over_5km", "note_min_depth_over_35km", "note_max_depth_over_35km"]


def metres(word):
    """The metres a word is read as, in a table."""
    return velnor.table([word], ["diameter_m"])["diameter_m"][0]


# A word as a reader writes it, and the metres it stands for, worked out
# by hand: kilometres are the same digits three places on (1.005 km is
# 1005 m, where 1.005 * 1000 gives the double below).
WRITTEN = [
    ("7000", 7000.0), (" 7e3\n", 7000.0), ("1500m", 1500.0), ("1500 m", 1500.0), ("1.5km", 1500.0),
    ("1.5 km", 1500.0), ("+5", 5.0), ("1.1km", 1100.0), ("1.005 km", 1005.0), ("0.3e-2 km", 3.0),
    ("2.5E+1km", 25000.0),
    (b"1.5km", 1500.0), (bytearray(b"7 km"), 7000.0), (memoryview(b"300 m"), 300.0),
]


@pytest.mark.parametrize("word,want", WRITTEN, ids=repr)
def test_a_word_is_metres_with_m_or_km_if_the_writer_likes(word, want):
    assert metres(word) == want
    assert velnor.evaluate(word)["diameter_m"] == want
    # The row is the number's: every figure the same bits.
    row, number = velnor.evaluate(word), velnor.evaluate(want)
    assert all(np.float64(row[k]).tobytes() == np.float64(number[k]).tobytes() for k in row)


# Words velnor would read only in part: what it reads, what it leaves,
# as the refusal says them.
PARTIAL = [
    ("7,000", "read only in part", "7 m from \"7\"", '",000"'),
    ("7_000", "read only in part", "7 m from \"7\"", '"_000"'),
    ("1/2", "read only in part", "1 m from \"1\"", '"/2"'),
    ("7000ft", "read only in part", "7000 m from \"7000\"", '"ft"'),
    ("7 000", "more than one word", "7 m from \"7\"", '"000"'),
    ("7 km 3", "more than one word", "7 m from \"7\"", '"km 3"'),
    ("1e400ft", "read only in part", '"1e400", which it refuses,', '"ft"'),
]


@pytest.mark.parametrize("word,why,read,left", PARTIAL, ids=lambda v: repr(v)[:12])
def test_a_word_velnor_would_read_only_in_part_is_refused_saying_what_it_would_read(word, why, read, left):
    said = f'{why} (velnor would read {read} and leave {left}; strict=False reads it so): "{word}"'
    with pytest.raises(ValueError) as e:
        velnor.table([7000] * 9 + [word])
    assert str(e.value) == "diameters[9]: " + said
    with pytest.raises(ValueError) as e:
        velnor.evaluate(word)
    assert str(e.value) == said
    with pytest.raises(ValueError) as e:
        velnor.table(np.array(["7000", word]))
    assert str(e.value) == "diameters[1]: " + said


def test_strict_false_reads_a_word_as_velnor_tables_old_rule_does():
    words = [w for w, *_ in PARTIAL if not w.startswith("1e400")] + ["1500m", "7e3", ".5", "1.5 km", "7km/h"]
    # velnor-table takes each argument as one word, white space and all.
    native = native_table(["--read=velnor", "--columns=diameter_m,mass_kg", *words])
    assert native.returncode == 0, native.stderr
    rows = [[float(v) for v in line.split(",")] for line in native.stdout.decode().split("\r\n")[1:-1]]
    t = velnor.table(words, ["diameter_m", "mass_kg"], strict=False)
    assert rows == [list(r) for r in zip(t["diameter_m"].tolist(), t["mass_kg"].tolist())]
    assert velnor.evaluate("7,000", strict=False)["diameter_m"] == 7.0
    with pytest.raises(ValueError, match='^out of range'):
        velnor.evaluate("1e400ft", strict=False)
    with pytest.raises(TypeError, match="^strict: expected a bool, not int$"):
        velnor.table([7000], strict=1)


def test_a_refused_word_shows_the_characters_typed():
    for word in ("\uff17\uff10\uff10\uff10", "\u00e9t\u00e9", "\u4e03\u5343"):
        with pytest.raises(ValueError) as e:
            velnor.table([7000, word])
        assert str(e.value).endswith(f': "{word}"') and "\\x" not in str(e.value), str(e.value)
    # Bytes that are not UTF-8, and characters that do not print, are
    # still escaped, as velnor-table escapes them.
    with pytest.raises(ValueError) as e:
        velnor.table([b"\xff\x01\xe2\x80\x8b"])  # the last a zero-width space
    assert str(e.value) == r'diameters[0]: not a positive number: "\xff\x01\xe2\x80\x8b"'
    with pytest.raises(ValueError) as e:
        velnor.table(["\u00e9" * 40])
    # Cut after a screenful, at a character's end.
    assert str(e.value) == 'diameters[0]: not a positive number: "' + "\u00e9" * 32 + '"... (80 bytes)'


# Missing values and refusals, each a row of NaN with errors="nan".
MISSING = [None, float("nan"), np.nan, "abc", "7,000", -5, 0, "1e400", "", decimal.Decimal("NaN")]


def test_errors_nan_gives_a_row_of_nan_for_each_missing_or_refused_value():
    pandas = pytest.importorskip("pandas")
    given = []
    for k, bad in enumerate(MISSING + [pandas.NA, np.ma.masked]):
        given += [(7000 if k % 2 else 380000) + k, bad]  # 380 km: notes true
    t = velnor.table(given, errors="nan")
    good = velnor.table(given[::2])
    assert good[NOTES[0]].any() and not good[NOTES[0]].all()
    for name, array in t.items():
        assert array.dtype == np.float64, name
        assert np.all(np.isnan(array[1::2])), name
        want = good[name].astype(np.float64)
        assert array[::2].tobytes() == want.tobytes(), name
    # The notes are 1.0 and 0.0 where a number column holds its figure.
    assert set(np.unique(t[NOTES[2]][::2])) <= {0.0, 1.0}
    # Without it, the first is refused, as always.
    with pytest.raises(TypeError, match=r'^diameters\[1\]: expected a number or a str, not NoneType \(a missing value: '
                                        r'errors="nan" gives its row as NaN\)$'):
        velnor.table(given)
    with pytest.raises(TypeError, match=r"^diameters\[0\]: expected a number or a str, not NAType"):
        velnor.table([pandas.NA])
    with pytest.raises(ValueError, match=r'^diameters\[1\]: not a positive number: "nan"$'):
        velnor.table(given[2:])


def test_errors_nan_in_arrays_series_and_masked_arrays():
    pandas = pytest.importorskip("pandas")
    values = np.array([7000.0, np.nan, 300.0, -1.0, 1e300])
    want = velnor.table([7000.0, 300.0], ["mass_kg"])["mass_kg"]
    for given in (values, pandas.Series(values), pandas.Series(values, dtype="Float64"),
                  pandas.Series(["7000", None, "300", "x", "1e300"], dtype="string")):
        mass = velnor.table(given, ["mass_kg"], errors="nan")["mass_kg"]
        assert mass[[0, 2]].tobytes() == want.tobytes() and np.all(np.isnan(mass[[1, 3, 4]])), repr(given)
    # A masked element is missing, whatever the value under the mask.
    masked = np.ma.array([7000.0, 300.0, 7000.0], mask=[False, True, False])
    assert np.isnan(velnor.table(masked, ["mass_kg"], errors="nan")["mass_kg"]).tolist() == [False, True, False]
    with pytest.raises(ValueError, match=r'^diameters\[1\]: a missing value \(errors="nan" gives its row as NaN\)$'):
        velnor.table(masked)
    words = np.ma.array(["7000", "x", "300"], mask=[False, True, False])
    assert np.isnan(velnor.table(words, ["diameter_m"], errors="nan")["diameter_m"]).tolist() == [False, True, False]
    # The default is errors="raise"; nothing else is taken.
    for bad, error in (("coerce", ValueError), ("Raise", ValueError), (None, TypeError), (1, TypeError)):
        with pytest.raises(error, match="^errors: "):
            velnor.table([7000], errors=bad)


# evaluate() on arrays: a dict of arrays of the same shape, each element
# the figure evaluate() gives for that diameter alone.
@pytest.mark.parametrize("shape", [(), (3,), (2, 3), (2, 1, 2)], ids=str)
def test_evaluate_on_an_array_gives_arrays_of_its_shape(shape):
    n = int(np.prod(shape))
    values = np.geomspace(10, 1e5, n).reshape(shape)
    got = velnor.evaluate(values)
    assert list(got) == [c.name for c in velnor.columns()]
    for index in np.ndindex(*shape):
        one = velnor.evaluate(float(values[index]))
        for name, array in got.items():
            assert array.shape == shape and array.dtype == (np.bool_ if name in NOTES else np.float64)
            assert array[index] == one[name], (name, index)
    # Words too, and the index of a refusal as numpy writes it.
    assert velnor.evaluate(np.array([["7 km", "300"]]))["diameter_m"].tolist() == [[7000.0, 300.0]]
    with pytest.raises(ValueError, match=r'^diameter\[1, 0\]: not a positive number: "-1"$'):
        velnor.evaluate(np.array([[7000, 300], [-1, 5]]))
    with pytest.raises(ValueError, match=r'^diameter: not a positive number: "-1"$'):
        velnor.evaluate(np.array(-1.0))


def test_evaluate_on_a_series_and_on_scalars():
    pandas = pytest.importorskip("pandas")
    got = velnor.evaluate(pandas.Series([7000.0, 300.0], index=["a", "b"]))
    assert got["diameter_km"].tolist() == [7.0, 0.3] and isinstance(got["diameter_km"], np.ndarray)
    # A numpy number is a scalar, as a float is.
    assert velnor.evaluate(np.float64(7000)) == velnor.evaluate(7000.0)
    assert all(type(v) in (float, bool) for v in velnor.evaluate(np.int32(300)).values())


# One rule for each type: the same diameter however it is given.
SAME = [7000, 7000.0, "7000", "7 km", b"7000", bytearray(b"7e3"), memoryview(b"7000 m"), decimal.Decimal("7000"),
        decimal.Decimal("7E+3"), decimal.Decimal("7000.000"), fractions.Fraction(14000, 2), np.float32(7000),
        np.uint16(7000)]


def test_every_type_of_diameter_reads_alike():
    want = velnor.evaluate(7000)
    for given in SAME:
        assert velnor.evaluate(given) == want, repr(given)
    t = velnor.table(SAME)
    assert all(np.all(t[k] == want[k]) for k in t)
    # A Decimal is its digits, exactly: the double nearest them.
    tiny = decimal.Decimal("0.1000000000000000055511151231257827")
    assert velnor.evaluate(tiny)["diameter_m"] == float(tiny) == 0.1
    with pytest.raises(ValueError, match=r'^not a positive number: "-Infinity"$'):
        velnor.evaluate(decimal.Decimal("-Infinity"))
    # Refused as its word is, where float() would round it to a double
    # taken: 50 characters, and a number past a double's range.
    fifty = "7000." + "0" * 44 + "1"
    with pytest.raises(ValueError, match=f'^longer than 49 characters: "{fifty}"$'):
        velnor.evaluate(decimal.Decimal(fifty))
    with pytest.raises(ValueError, match=r'^diameters\[0\]: out of range, the figures would not be finite: "1E\+400"$'):
        velnor.table([decimal.Decimal("1e400")])
    # A memoryview in pieces is no diameter.
    with pytest.raises(BufferError):
        velnor.table([memoryview(b"7x0x0x0")[::2]])


def test_unordered_collections_are_refused():
    for unordered in ({7000, 300}, frozenset([7000]), {7000: 1}, {7000: 1}.keys(), {1: 7000}.values(),
                      {7000: 1}.items()):
        with pytest.raises(TypeError, match=r"^diameters: expected a sequence of diameters, in order, not "):
            velnor.table(unordered)
    with pytest.raises(TypeError, match=r"^args: expected a list of strs, in order, not set$"):
        velnor.run_table({"7000"})
    # A dict's values in a list are in order.
    assert velnor.table(list({"a": 7000}.values()), ["diameter_m"])["diameter_m"].tolist() == [7000.0]


def test_threads_minus_one_is_every_processor():
    one = velnor.sweep(1, 1e5, 20000, ["diameter_m", "mass_kg"], threads=1)
    assert velnor.sweep(1, 1e5, 20000, ["mass_kg"], threads=-1)["mass_kg"].tobytes() == one["mass_kg"].tobytes()
    many = velnor.table(one["diameter_m"], ["mass_kg"], threads=np.int64(-1))
    assert many["mass_kg"].tobytes() == one["mass_kg"].tobytes()


def test_run_table_takes_none_and_bytes_like_arguments():
    assert velnor.run_table(["--columns=diameter_m", "7000"], None) == velnor.run_table(["--columns=diameter_m",
                                                                                          "7000"])
    assert velnor.run_table(["--columns=diameter_m"], None) == ("diameter_m\r\n", "", 0)
    given = [bytearray(b"--columns=diameter_m"), memoryview(b"7000"), os.fsencode("300")]
    assert velnor.run_table(given, memoryview(b"1500")) == velnor.run_table(["--columns=diameter_m", "7000", "300"])
    with pytest.raises(BufferError):
        velnor.run_table([memoryview(b"7x0x0x0")[::2]])


def test_the_first_fault_by_index_is_the_one_raised():
    # A wrong type is found while the items are read, a refusal only once
    # the rows are computed: whichever comes first in the sequence is said.
    with pytest.raises(ValueError, match=r'^diameters\[1\]: not a positive number: "x"$'):
        velnor.table([7000, "x", None, [1]])
    with pytest.raises(TypeError, match=r"^diameters\[1\]: expected a number or a str, not list$"):
        velnor.table([7000, [1], "x"])
    far = ["7000"] * 20000
    far[12000], far[15000] = "x", None
    with pytest.raises(ValueError, match=r"^diameters\[12000\]: "):
        velnor.table(far, ["diameter_m"], threads=1)


hypothesis = pytest.importorskip("hypothesis")
strategies = hypothesis.strategies


@hypothesis.settings(max_examples=300, deadline=None)
@hypothesis.given(strategies.floats(min_value=1e-100, max_value=1e40), strategies.sampled_from(
    ["", "m", " m", "km", " km", "\tkm\n"]))
def test_any_number_of_metres_or_kilometres_is_read_correctly_rounded(x, unit):
    # The word's digits times 1000 for km, rounded once, as Python's
    # Fraction rounds: an independent reading of the same word.
    word = repr(x) + unit
    exact = fractions.Fraction(repr(x)) * (1000 if "km" in unit else 1)
    assert metres(word) == float(exact), word
    if "km" not in unit:
        assert metres(word) == velnor.table([word], ["diameter_m"], strict=False)["diameter_m"][0]
