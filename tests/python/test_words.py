"""Diameters as data files write them: a str read as metres, with m or km
if the writer likes, anything velnor would read only in part refused with
what velnor would read (strict=False: velnor's own rule, as velnor-table
reads a word); missing and refused values as rows of NaN (errors="nan");
evaluate() on arrays; and one rule for each type of argument."""
import decimal
import fractions
import os
import sys

import numpy as np
import pytest

import velnor
from conftest import SOURCE, native_table
from test_calls import NO_NUMBER, NOT_POSITIVE, OUT_OF_RANGE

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


# The table of written diameters every face is held to, and the verdict,
# the metres and the advice of each word (tests/support/diameters.tsv,
# checked against a reading of its own by tests/support/diameters.py).
sys.path.insert(0, os.path.join(SOURCE, "tests", "support"))
import diameters  # noqa: E402

CASES = list(diameters.cases(os.path.join(SOURCE, "tests", "support", "diameters.tsv")))


def refusal_of(call):
    """What call() raises ValueError saying, or None when it returns."""
    try:
        call()
    except ValueError as e:
        return str(e)
    return None


def test_each_word_of_the_table_of_diameters_on_each_face():
    # The module's faces: table() of a list and of an array, evaluate(),
    # and a sweep's end; each refusal the same words, after its place, as
    # velnor-table's for an argument, but for the characters of other
    # scripts, which velnor-table escapes.
    words = [word for _, word, *_ in CASES]
    native = native_table(["--columns=diameter_m", "--", *words])
    said = {}
    for line in native.stderr.decode("utf-8", "surrogateescape").splitlines():
        where, _, what = line.partition(": ")[2].partition(": ")
        said[int(where.split()[1]) - 3] = what
    for k, (field, word, verdict, metres, advice) in enumerate(CASES):
        got = [refusal_of(lambda: velnor.table([7000, word], ["diameter_m"])),
               refusal_of(lambda: velnor.table(np.array([word, "7000"], dtype=object), ["diameter_m"])),
               refusal_of(lambda: velnor.evaluate(word, ["diameter_m"])),
               refusal_of(lambda: velnor.sweep(word, 3.5, 2, ["diameter_m"]))]
        if verdict == "accepted":
            assert got == [None] * 4, (field, got)
            assert velnor.evaluate(word, ["diameter_m"])["diameter_m"] == metres, field
            assert velnor.sweep(word, 3.5, 2, ["diameter_m"])["diameter_m"][0] == metres, field
            assert k not in said, field
            continue
        text = got[2]
        assert got == ["diameters[1]: " + text, "diameters[0]: " + text, text, "start: " + text], (field, got)
        if word.isascii() and word.isprintable():
            assert text == said[k], field
        if advice is not None:
            assert text.endswith(": type " + advice) or f": type {advice}, " in text, (field, text)
            assert velnor.evaluate(advice, ["diameter_m"])["diameter_m"] == metres, (field, advice)


def test_strict_false_reads_a_word_as_velnor_tables_old_rule_does():
    words = ["7,000", "7_000", "1/2", "7000ft", "7 000", "7 km 3", "1500m", "7e3", ".5", "1.5 km", "7km/h"]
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
        assert str(e.value).startswith(f'diameters[1]: "{word}" ') and "\\x" not in str(e.value), str(e.value)
    # Bytes that are not UTF-8, and characters that do not print, are
    # still escaped, as velnor-table escapes them.
    with pytest.raises(ValueError) as e:
        velnor.table([b"\xff\x01\xe2\x80\x8b"])  # the last a zero-width space
    assert str(e.value).startswith(r'diameters[0]: "\xff\x01\xe2\x80\x8b" ')
    with pytest.raises(ValueError) as e:
        velnor.table(["\u00e9" * 40])
    # Cut after a screenful, at a character's end.
    assert str(e.value).startswith('diameters[0]: "' + "\u00e9" * 32 + '"... (80 bytes) ')


# The missing values pandas knows, each told apart from a diameter alike:
# one ValueError where it stands, or a row of NaN with errors="coerce".
def missing_values():
    pandas = pytest.importorskip("pandas")
    return [None, float("nan"), np.nan, np.float32("nan"), decimal.Decimal("NaN"), decimal.Decimal("sNaN"),
            pandas.NA, pandas.NaT, np.ma.masked]


MISSING_SAID = 'a missing value (errors="coerce" gives its row as NaN)'


def test_a_missing_value_is_one_kind_of_fault():
    for missing in missing_values():
        with pytest.raises(ValueError) as e:
            velnor.evaluate(missing)
        assert str(e.value) == MISSING_SAID, repr(missing)
        with pytest.raises(ValueError) as e:
            velnor.table([7000, 300, missing, "abc"])
        assert str(e.value) == "diameters[2]: " + MISSING_SAID, repr(missing)
        row = velnor.evaluate(missing, errors="coerce")
        assert all(np.isnan(v) for v in row.values()), repr(missing)


# Refusals, each a row of NaN with errors="coerce" as a missing value is.
REFUSED = ["abc", "7,000", -5, 0, "1e400", "", 10**400, fractions.Fraction(1, 10**400)]


@pytest.mark.parametrize("errors", ["coerce", "nan"])
def test_errors_coerce_gives_a_row_of_nan_for_each_missing_or_refused_value(errors):
    given = []
    for k, bad in enumerate(missing_values() + REFUSED):
        given += [(7000 if k % 2 else 380000) + k, bad]  # 380 km: notes true
    t = velnor.table(given, errors=errors)
    good = velnor.table(given[::2])
    assert good[NOTES[0]].any() and not good[NOTES[0]].all()
    for name, array in t.items():
        assert array.dtype == np.float64, name
        assert np.all(np.isnan(array[1::2])), name
        want = good[name].astype(np.float64)
        assert array[::2].tobytes() == want.tobytes(), name
    # The notes are 1.0 and 0.0 where a number column holds its figure; so
    # in evaluate(), where a figure is a float.
    assert set(np.unique(t[NOTES[2]][::2])) <= {0.0, 1.0}
    row = velnor.evaluate(380000, errors=errors)
    assert row[NOTES[2]] == 1.0 and type(row[NOTES[2]]) is float
    assert velnor.evaluate(380000)[NOTES[2]] is True
    # Without it, the first is refused, as always.
    with pytest.raises(ValueError, match=r'^diameters\[1\]: a missing value'):
        velnor.table(given)


def test_errors_coerce_in_arrays_series_and_masked_arrays():
    pandas = pytest.importorskip("pandas")
    values = np.array([7000.0, np.nan, 300.0, -1.0, 1e300])
    want = velnor.table([7000.0, 300.0], ["mass_kg"])["mass_kg"]
    for given in (values, pandas.Series(values), pandas.Series(values, dtype="Float64"),
                  pandas.Series(["7000", None, "300", "x", "1e300"], dtype="string"),
                  pandas.Series([7000.0, pandas.NaT, 300.0, "x", 1e300], dtype=object)):
        mass = velnor.table(given, ["mass_kg"], errors="coerce")["mass_kg"]
        assert mass[[0, 2]].tobytes() == want.tobytes() and np.all(np.isnan(mass[[1, 3, 4]])), repr(given)
        with pytest.raises(ValueError, match=r"^diameters\[1\]: a missing value"):
            velnor.table(given)
    # A masked element is missing, whatever the value under the mask.
    masked = np.ma.array([7000.0, 300.0, 7000.0], mask=[False, True, False])
    assert np.isnan(velnor.table(masked, ["mass_kg"], errors="coerce")["mass_kg"]).tolist() == [False, True, False]
    with pytest.raises(ValueError, match=r'^diameters\[1\]: a missing value \(errors="coerce" gives its row as NaN\)$'):
        velnor.table(masked)
    words = np.ma.array(["7000", "x", "300"], mask=[False, True, False])
    assert np.isnan(velnor.table(words, ["diameter_m"], errors="coerce")["diameter_m"]).tolist() == [False, True, False]
    # A grid with a NaN in it: the rest computed, in its shape.
    grid = velnor.evaluate(np.array([[7000.0, np.nan], [-1.0, 300.0]]), ["diameter_m", NOTES[0]], errors="coerce")
    assert np.isnan(grid["diameter_m"]).tolist() == [[False, True], [True, False]]
    assert grid[NOTES[0]].dtype == np.float64 and grid[NOTES[0]][0, 0] == 0.0
    # The default is errors="raise"; nothing else is taken.
    for bad, error in (("ignore", ValueError), ("Raise", ValueError), (None, TypeError), (1, TypeError)):
        with pytest.raises(error, match="^errors: "):
            velnor.table([7000], errors=bad)


def test_a_series_labels_name_a_refusal_beside_its_position():
    pandas = pytest.importorskip("pandas")
    said = '"x"' + NO_NUMBER
    cases = [
        (pandas.Series(["7000", "300", "x"], index=["eros", "hermes", "?"]), "diameters[2] (label '?')"),
        (pandas.Series(["7000", "300", "x"], index=pandas.RangeIndex(10, 13)), "diameters[2] (label 12)"),
        (pandas.Series(["7000", "300", "x"]), "diameters[2]"),
        (pandas.Series([7000.0, 300.0, -1.0], index=list("abc")), "diameters[2] (label 'c')"),
    ]
    for given, where in cases:
        with pytest.raises(ValueError) as e:
            velnor.table(given, ["diameter_m"])
        assert str(e.value).startswith(where + ": "), str(e.value)
    with pytest.raises(ValueError) as e:
        velnor.frame(pandas.Series([7000, None], index=["a", "b"]))
    assert str(e.value) == "diameters[1] (label 'b'): " + MISSING_SAID
    with pytest.raises(ValueError) as e:
        velnor.evaluate(pandas.Series([7000, "x"], index=["a", "b"]))
    assert str(e.value) == "diameter[1] (label 'b'): " + said


# evaluate() on arrays and lists: a dict of arrays of the same shape, each
# element the figure evaluate() gives for that diameter alone.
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
    # Lists as arrays, of their items as they are; words too, and the
    # index of a refusal as numpy writes it.
    if shape:
        listed = velnor.evaluate(values.tolist())
        assert all(np.array_equal(listed[k], got[k]) for k in got)
    assert velnor.evaluate(np.array([["7 km", "300"]]))["diameter_m"].tolist() == [[7000.0, 300.0]]
    assert velnor.evaluate([[7000, "300 m"], (7e3, decimal.Decimal(300))], ["diameter_m"])["diameter_m"].tolist() == \
        [[7000.0, 300.0], [7000.0, 300.0]]
    with pytest.raises(ValueError, match=r'^diameter\[1, 0\]: "-1" is not a positive number'):
        velnor.evaluate(np.array([[7000, 300], [-1, 5]]))
    with pytest.raises(ValueError, match=r'^diameter: "-1" is not a positive number'):
        velnor.evaluate(np.array(-1.0))
    with pytest.raises(TypeError, match=r'^diameter\[1\]: expected a number or a str, not bool$'):
        velnor.evaluate([7000, True])


def test_evaluate_on_a_series_and_on_scalars():
    pandas = pytest.importorskip("pandas")
    got = velnor.evaluate(pandas.Series([7000.0, 300.0], index=["a", "b"]))
    assert got["diameter_km"].tolist() == [7.0, 0.3] and isinstance(got["diameter_km"], np.ndarray)
    # A numpy number is a scalar, as a float is.
    assert velnor.evaluate(np.float64(7000)) == velnor.evaluate(7000.0)
    assert all(type(v) in (float, bool) for v in velnor.evaluate(np.int32(300)).values())
    # The columns asked for, in their order.
    assert list(velnor.evaluate(7000, ["mass_kg", NOTES[1], "diameter_m"])) == ["mass_kg", NOTES[1], "diameter_m"]


# One rule for each type: the same diameter however it is given.
SAME = [7000, 7000.0, "7000", "7 km", b"7000", bytearray(b"7e3"), memoryview(b"7000 m"), decimal.Decimal("7000"),
        decimal.Decimal("7E+3"), decimal.Decimal("7000.000"), decimal.Decimal("7000." + "0" * 60 + "1"),
        fractions.Fraction(14000, 2), np.float32(7000), np.uint16(7000), np.longdouble(7000)]


def test_every_type_of_diameter_reads_alike():
    want = velnor.evaluate(7000)
    for given in SAME:
        assert velnor.evaluate(given) == want, repr(given)
    t = velnor.table(SAME)
    assert all(np.all(t[k] == want[k]) for k in t)
    # A memoryview in pieces is no diameter.
    with pytest.raises(BufferError):
        velnor.table([memoryview(b"7x0x0x0")[::2]])


def nearest(q):
    """The double nearest the rational q, ties to the even one, worked
    out from the neighbours of a first guess: independent of float()."""
    guess = float(q)
    below, above = sorted({guess, np.nextafter(guess, -np.inf), np.nextafter(guess, np.inf)},
                          key=lambda d: abs(fractions.Fraction(d) - q))[:2]
    a, b = abs(fractions.Fraction(below) - q), abs(fractions.Fraction(above) - q)
    if a != b:
        return below if a < b else above
    return min(below, above, key=lambda d: int(np.float64(d).view(np.int64)) & 1)


def halfway_cases():
    """Rationals at, just below and just above the point halfway between
    two doubles, where a number rounded twice (to 17 digits, then to a
    double) lands on the wrong side."""
    cases = []
    for low in (7000.0, 0.1, 123456.789, 2.0**60 + 2.0**8, 1e22, 3e-5):
        high = float(np.nextafter(low, np.inf))
        mid = (fractions.Fraction(low) + fractions.Fraction(high)) / 2
        tiny = fractions.Fraction(1, 10**40) * mid
        cases += [mid, mid - tiny, mid + tiny]
    return cases


def as_decimal(q):
    """q as a Decimal, exactly: a double's halfway point has a finite
    decimal expansion, and so has that ± a power of ten."""
    with decimal.localcontext() as context:
        context.prec = 400
        exact = decimal.Decimal(q.numerator) / decimal.Decimal(q.denominator)
    assert fractions.Fraction(exact) == q
    return exact


def test_a_decimal_a_fraction_or_an_int_is_its_value_rounded_once():
    for q in halfway_cases():
        want = nearest(q)
        assert velnor.evaluate(q, ["diameter_m"])["diameter_m"] == want, q
        assert velnor.evaluate(as_decimal(q), ["diameter_m"])["diameter_m"] == want, q
        if q.denominator == 1:
            assert velnor.evaluate(q.numerator, ["diameter_m"])["diameter_m"] == want, q
    # An int past 2**53, halfway and off it.
    for k in (2**53 + 1, 2**53 + 3, 2**60 + 2**7, 2**60 + 2**7 + 1, 10**49):
        assert velnor.evaluate(k, ["diameter_m"])["diameter_m"] == nearest(fractions.Fraction(k)), k
    # Judged by the value, not the length of the text: 57 digits of
    # Decimal(0.1), or the 50 of 10**49, are one double each.
    for long in (decimal.Decimal(0.1), decimal.Decimal(10**49), fractions.Fraction(10**49), 10**49):
        assert velnor.evaluate(long)["diameter_m"] == float(fractions.Fraction(long)), repr(long)


# Numbers that no double other than 0 or an infinity is near, refused by
# their sign and shown as written; and the numbers velnor refuses.
UNHELD = [
    (decimal.Decimal("1e400"), '"1E+400"' + OUT_OF_RANGE),
    (decimal.Decimal("1e-400"), '"1E-400"' + OUT_OF_RANGE),
    (decimal.Decimal("-1e400"), '"-1E+400"' + NOT_POSITIVE),
    (decimal.Decimal("-Infinity"), '"-Infinity"' + NOT_POSITIVE),
    (decimal.Decimal("-0.000"), '"-0.000"' + NOT_POSITIVE),
    (fractions.Fraction(10**400, 3), '"' + "1" + "0" * 63 + '"... (403 bytes)' + OUT_OF_RANGE),
    (fractions.Fraction(1, 10**400), '"1/1' + "0" * 61 + '"... (403 bytes)' + OUT_OF_RANGE),
    (-(10**400), '"-' + "1" + "0" * 62 + '"... (402 bytes)' + NOT_POSITIVE),
    (fractions.Fraction(-1, 2), '"-1/2"' + NOT_POSITIVE),
    (fractions.Fraction(10**300), '"1' + "0" * 63 + '"... (301 bytes)' + OUT_OF_RANGE),
]


@pytest.mark.parametrize("number,said", UNHELD, ids=lambda v: repr(v)[:24])
def test_a_number_no_double_holds_is_refused_naming_its_place(number, said):
    with pytest.raises(ValueError) as e:
        velnor.evaluate(number)
    assert str(e.value) == said
    with pytest.raises(ValueError) as e:
        velnor.table([7000, number])
    assert str(e.value) == "diameters[1]: " + said
    t = velnor.table([7000, number, 300], ["diameter_m"], errors="coerce")["diameter_m"]
    assert t[0] == 7000 and np.isnan(t[1]) and t[2] == 300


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
    with pytest.raises(ValueError, match=r'^diameters\[1\]: "x" starts with no number'):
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
