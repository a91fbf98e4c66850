"""columns(), evaluate(), table(), sweep() and samples() as a script calls
them: the columns and their dtypes, diameters of every kind, the columns
asked by name, refusals with their index, word and reason, and wrong
types."""
import decimal
import fractions

import numpy as np
import pytest

import velnor
from conftest import native_table

NOTES = ["note_min_depth_over_5km", "note_max_depth_over_5km", "note_min_depth_over_35km", "note_max_depth_over_35km"]


def test_the_columns_are_velnor_tables_list():
    listed = native_table(["--list-columns"]).stdout.decode().splitlines()
    got = velnor.columns()
    assert len(got) == len(listed)
    for column, line in zip(got, listed):
        # The list aligns name, unit and meaning with two spaces or more.
        assert line.split(maxsplit=2) == [column.name, column.unit, column.meaning]
        assert type(column) is velnor.Column and column == (column.name, column.unit, column.meaning,
                                                            column.library_unit)
    assert [c.name for c in got if c.name.startswith("note_")] == NOTES
    assert [c.name for c in got if c.library_unit == ""] == NOTES


# The crust notes velnor prints, in the order of the note columns.
NOTE_LINES = [
    " Minimum crater depth > minimum Earth Crust Depth of 5 Km.\n",
    " Maximum crater depth > minimum Earth Crust Depth of 5 Km.\n",
    " Minimum crater depth > Earth Crust Depth of 35 Km.\n",
    " Maximum crater depth > Earth Crust Depth of 35 Km.\n",
]


def test_a_row_holds_floats_and_the_notes_bools_true_where_velnor_prints_them():
    # From no note to both deep ones, through each alone.
    diameters = [7000, 9604.1, 22562.3, 143017.3, 380000]
    t = velnor.table(diameters)
    flags = set()
    for i, diameter in enumerate(diameters):
        row = velnor.evaluate(diameter)
        assert list(row) == [c.name for c in velnor.columns()]
        assert all(type(v) is (bool if k in NOTES else float) for k, v in row.items())
        transcript, _ = velnor.session(f"{diameter} 0")
        printed = [line in transcript for line in NOTE_LINES]
        assert [row[n] for n in NOTES] == [t[n][i] for n in NOTES] == printed, diameter
        flags.add(tuple(printed))
    assert len(flags) == len(diameters)
    assert all(t[k].dtype == (np.bool_ if k in NOTES else np.float64) and t[k].shape == (5,) for k in t)


def test_a_number_is_the_word_of_its_shortest_digits():
    want = velnor.evaluate("7000")
    for same in (7000, 7000.0, "7e3", b"7000", "7000m", " 7000"[1:], np.float64(7000), np.float32(7000),
                 np.int64(7000), np.uint16(7000), fractions.Fraction(14000, 2)):
        assert velnor.evaluate(same) == want, repr(same)
    assert velnor.evaluate(0.1)["diameter_m"] == 0.1
    # An int is rounded to the nearest double, as its word would be read.
    assert velnor.evaluate(2**53 + 1)["diameter_m"] == velnor.evaluate(str(2**53 + 1))["diameter_m"]


# A diameter velnor refuses, and velnor-table's reason and word for it.
NOT_POSITIVE = " is not a positive number: a diameter is more than 0 m, such as 7000"
OUT_OF_RANGE = " is out of range: velnor's figures for it would not be finite numbers"
NO_NUMBER = " starts with no number: type a number of metres, such as 7000, or of kilometres, such as 7 km"
REFUSED = [
    ("abc", '"abc"' + NO_NUMBER),
    ("", '"" holds no diameter: type a number of metres, such as 7000, or of kilometres, such as 7 km'),
    ("-5", '"-5"' + NOT_POSITIVE),
    (-5, '"-5"' + NOT_POSITIVE),
    (0, '"0"' + NOT_POSITIVE),
    (-0.0, '"-0"' + NOT_POSITIVE),
    (float("nan"), 'a missing value (errors="coerce" gives its row as NaN)'),
    (float("inf"), '"inf"' + NOT_POSITIVE),
    ("1" * 50, '"' + "1" * 50 + '" is longer than 49 characters: type 1.1111111111111111e49, the same number written '
     'shorter'),
    ("1e400", '"1e400"' + OUT_OF_RANGE),
    (1e-107, '"1e-107"' + OUT_OF_RANGE),
    (1e60, '"1e+60"' + OUT_OF_RANGE),
    (10**400, '"' + "1" + "0" * 63 + '"... (401 bytes)' + OUT_OF_RANGE),
    ("a\x01\"\\b", '"a\\x01\\"\\\\b"' + NO_NUMBER),
]


@pytest.mark.parametrize("diameter,said", REFUSED, ids=lambda v: repr(v)[:20])
def test_a_refused_diameter_says_velnor_tables_reason(diameter, said):
    with pytest.raises(ValueError) as e:
        velnor.evaluate(diameter)
    assert str(e.value) == said
    with pytest.raises(ValueError) as e:
        velnor.table([7000, 300, diameter, "abc"])
    assert str(e.value) == "diameters[2]: " + said
    if isinstance(diameter, str) and diameter.isascii():
        # The module reads a word by the rule velnor-table reads one by.
        native = native_table(["--columns=diameter_m", "--", diameter])
        assert native.stderr.decode() == f"velnor-table: argument 3: {said}\n"


def test_refusals_in_arrays_name_their_index():
    for values in (np.array([7000.0, 300.0, -1.0, np.nan]), np.array([7000, 300, 0, -1]), np.array([1, 2, 0], "u1")):
        with pytest.raises(ValueError, match=r'^diameters\[2\]: "-?[01]" is not a positive number'):
            velnor.table(values)
    big = np.full(100000, 7000.0)
    big[77777] = np.inf
    with pytest.raises(ValueError, match=r'^diameters\[77777\]: "inf" is not a positive number'):
        velnor.table(big)


def test_columns_asked_by_name_come_in_the_order_asked():
    t = velnor.table(["7000", 300], columns=["mass_kg", "diameter_m", NOTES[1]])
    assert list(t) == ["mass_kg", "diameter_m", NOTES[1]]
    assert t["diameter_m"].tolist() == [7000.0, 300.0] and t[NOTES[1]].dtype == np.bool_
    assert t["mass_kg"].tolist() == velnor.table(["7000", 300])["mass_kg"].tolist()
    assert velnor.table([7000], columns=iter(["diameter_km"]))["diameter_km"].tolist() == [7.0]
    assert list(velnor.table([7000], columns=("diameter_km", "mass_kg"))) == ["diameter_km", "mass_kg"]
    # A dict's keys are in the order they were put in.
    assert list(velnor.evaluate(7000, {"mass_kg": 1, "diameter_m": 2}.keys())) == ["mass_kg", "diameter_m"]
    with pytest.raises(ValueError, match=r'^columns: no such column \(see velnor.columns\(\)\): "mass"$'):
        velnor.table([7000], columns=["diameter_m", "mass"])
    with pytest.raises(ValueError, match=r"no such column"):
        velnor.sweep(1, 10, 2, columns=["Mass_kg"])


# A column named twice would be one key of the dict, and no column at all
# a table of nothing: both are refused, in every call that takes columns.
@pytest.mark.parametrize("call", [lambda c: velnor.table([7000], c), lambda c: velnor.sweep(1, 10, 2, c),
                                  lambda c: velnor.frame([7000], c)], ids=["table", "sweep", "frame"])
def test_a_column_named_twice_or_none_named_is_refused(call):
    pytest.importorskip("pandas")
    with pytest.raises(ValueError, match=r'^columns: named twice: "mass_kg"$'):
        call(["mass_kg", "diameter_m", "mass_kg"])
    with pytest.raises(ValueError, match=r"^columns: none named \(None names all of them\)$"):
        call([])
    with pytest.raises(TypeError, match=r"^columns: expected a list of column names, in order, not set$"):
        call({"mass_kg"})


def test_an_empty_table_has_every_column_with_no_row():
    for empty in ([], (), np.array([]), np.array([], dtype=np.int32), np.array([], dtype=str), iter([])):
        t = velnor.table(empty)
        assert list(t) == [c.name for c in velnor.columns()]
        assert all(a.shape == (0,) and a.dtype == (np.bool_ if k in NOTES else np.float64) for k, a in t.items())


def test_every_kind_of_sequence_and_array_of_diameters():
    want = velnor.table([7000.0, 300.0, 1500.0])["mass_kg"]
    pandas = pytest.importorskip("pandas")
    for given in ([7000, "300", b"1.5e3"], (7000, 300, 1500), (d for d in [7000, 300, 1500]), np.array([7000, 300, 1500], dtype=np.int16),
                  np.array([7000, 300, 1500], dtype=np.float32), np.array([7000, 300, 1500], dtype=np.longdouble),
                  np.array(["7000", "300", "1500m"]), np.array([b"7000", b"300", b"1500"]),
                  np.array([7000, "300", 1500.0], dtype=object), np.array([0, 7000, 0, 300, 0, 1500.0])[1::2],
                  pandas.Series([7000.0, 300.0, 1500.0]), pandas.Series(["7000", "300", "1500"])):
        assert velnor.table(given, columns=["mass_kg"])["mass_kg"].tolist() == want.tolist(), repr(given)
    frame = pandas.DataFrame(velnor.table(["7000", 300]))
    assert frame.shape == (2, len(velnor.columns())) and frame["note_min_depth_over_5km"].dtype == bool


# Wrong types: what was expected is said, and where another call takes
# what was given, which.
WRONG = [
    (lambda: velnor.evaluate(True), "diameter: expected a number or a str, not bool"),
    (lambda: velnor.evaluate(1 + 0j), "diameter: expected a number or a str, not complex"),
    (lambda: velnor.evaluate({7000}), "diameter: expected a number or a str, not set"),
    (lambda: velnor.evaluate([7000, [300]]), r"diameter\[1\]: expected a number or a str, not list"),
    (lambda: velnor.table(7000), r"diameters: expected a sequence of diameters \(velnor.evaluate takes one\), not int"),
    (lambda: velnor.table(np.float64(7000)),
     r"diameters: expected a sequence of diameters \(velnor.evaluate takes one\), not float64"),
    (lambda: velnor.frame(fractions.Fraction(1, 2)),
     r"diameters: expected a sequence of diameters \(velnor.evaluate takes one\), not Fraction"),
    (lambda: velnor.table("7000"), r"diameters: expected a sequence of diameters \(velnor.evaluate takes one\), not str"),
    (lambda: velnor.table(None), "diameters: expected a sequence of numbers or strs, not NoneType"),
    (lambda: velnor.table([7000, [300]]), r"diameters\[1\]: expected a number or a str, not list"),
    (lambda: velnor.table(np.array([True, False])), "diameters: expected an array of numbers or strs, not of bool"),
    (lambda: velnor.table(np.array([1j])), "diameters: expected an array of numbers or strs, not of complex128"),
    (lambda: velnor.table([7000], columns="mass_kg"), "columns: expected a list of column names, not str"),
    (lambda: velnor.table([7000], columns=[1]), r"columns: expected column names \(str\), not int"),
    (lambda: velnor.table([7000], columns=5), "columns: expected a list of column names, not int"),
    (lambda: velnor.evaluate(7000, {"mass_kg"}), "columns: expected a list of column names, in order, not set"),
    (lambda: velnor.sweep(1, 10, 2.0), "steps: expected an int, not float"),
    (lambda: velnor.sweep(1, 10, True), "steps: expected an int, not bool"),
    (lambda: velnor.sweep(None, 10, 2), "start: expected a number or a str, not NoneType"),
    (lambda: velnor.sweep(1, [10], 2), "stop: expected a number or a str, not list"),
    (lambda: velnor.table([7000], threads="2"), "threads: expected an int or None, not str"),
    (lambda: velnor.evaluate(7000, threads=True), "threads: expected an int or None, not bool"),
    (lambda: velnor.table([7000], strict=1), "strict: expected a bool, not int"),
    (lambda: velnor.table([7000], errors=None), r"errors: expected \"raise\" or \"coerce\", not NoneType"),
]


@pytest.mark.parametrize("call,said", WRONG, ids=lambda v: v if isinstance(v, str) else "")
def test_a_wrong_type_says_what_was_expected(call, said):
    pytest.importorskip("pandas")
    with pytest.raises(TypeError, match="^" + said + "$"):
        call()


def test_a_data_frame_is_refused_naming_what_fits():
    pandas = pytest.importorskip("pandas")
    df = pandas.DataFrame({"diameter": [7000, 300]})
    for call in (velnor.table, velnor.frame):
        with pytest.raises(TypeError, match=r'^diameters: expected a sequence of diameters, not a DataFrame \(give '
                                            r'one of its columns, df\["diameter"\]\)$'):
            call(df)
    assert velnor.table(df["diameter"], ["diameter_m"])["diameter_m"].tolist() == [7000.0, 300.0]


# Calls that do not fit a function's signature, told in the words Python's
# own functions use; and the signatures as help() and inspect show them.
SIGNATURES = {
    "columns": "()",
    "evaluate": "(d, /, columns=None, *, strict=True, errors='raise', threads=None)",
    "table": "(diameters, columns=None, *, strict=True, errors='raise', threads=None)",
    "frame": "(diameters, columns=None, *, strict=True, errors='raise', threads=None)",
    "sweep": "(start, stop, steps, columns=None, *, threads=None)",
    "sweep_frame": "(start, stop, steps, columns=None, *, threads=None)",
    "session": "(input, /)",
    "run_table": "(args, input='')",
    "samples": "()",
    "unit_definitions": "()",
}
CALL_ERRORS = [
    (lambda: velnor.table(), "table() missing required argument 'diameters'"),
    (lambda: velnor.sweep(1, 10), "sweep() missing required argument 'steps'"),
    (lambda: velnor.table([7000], None, True), "table() takes from 1 to 2 positional arguments but 3 were given"),
    (lambda: velnor.columns(1), "columns() takes 0 positional arguments but 1 was given"),
    (lambda: velnor.session("0", "1"), "session() takes 1 positional argument but 2 were given"),
    (lambda: velnor.table([7000], colums=["mass_kg"]), "table() got an unexpected keyword argument 'colums'"),
    (lambda: velnor.evaluate(d=7000), "evaluate() got a positional-only argument passed as a keyword argument: 'd'"),
    (lambda: velnor.session(input="0"), "session() got a positional-only argument passed as a keyword argument: 'input'"),
    (lambda: velnor.table([7000], None, columns=None), "table() got multiple values for argument 'columns'"),
    (lambda: velnor.run_table(["7000"], input="", args=[]), "run_table() got multiple values for argument 'args'"),
]


@pytest.mark.parametrize("call,said", CALL_ERRORS, ids=lambda v: v if isinstance(v, str) else "")
def test_a_call_that_does_not_fit_the_signature(call, said):
    with pytest.raises(TypeError) as e:
        call()
    assert str(e.value) == said


def test_each_function_shows_its_signature_and_takes_each_keyword_it_names():
    import inspect
    for name, signature in SIGNATURES.items():
        assert str(inspect.signature(getattr(velnor, name))) == signature, name
    # Each keyword named in a signature, given by name as its default, is
    # taken, and gives what the default does.
    pytest.importorskip("pandas")
    calls = {"evaluate": ((7000,), velnor.evaluate(7000)), "table": (([7000],), velnor.table([7000])),
             "sweep": ((10, 100, 3), velnor.sweep(10, 100, 3))}
    for name, (args, want) in calls.items():
        parameters = inspect.signature(getattr(velnor, name)).parameters.values()
        defaults = {p.name: p.default for p in parameters if p.default is not inspect.Parameter.empty}
        got = getattr(velnor, name)(*args, **defaults)
        assert got.keys() == want.keys() and all(np.array_equal(got[k], want[k]) for k in want), name
    frames = {"frame": velnor.frame([7000]), "sweep_frame": velnor.sweep_frame(10, 100, 3)}
    for name, want in frames.items():
        parameters = inspect.signature(getattr(velnor, name)).parameters.values()
        defaults = {p.name: p.default for p in parameters if p.default is not inspect.Parameter.empty}
        args = ([7000],) if name == "frame" else (10, 100, 3)
        assert getattr(velnor, name)(*args, **defaults).equals(want), name


def test_an_array_must_be_one_dimensional():
    for shape in ((), (2, 2)):
        with pytest.raises(ValueError, match=f"^diameters: expected a one-dimensional array, not {len(shape)}-dim"):
            velnor.table(np.full(shape, 7000.0))


# Sweep ends and steps velnor-table would not take, and what it says.
BAD_SWEEPS = [
    ((0, 10, 2), 'start: "0"' + NOT_POSITIVE),
    ((1, -10, 2), 'stop: "-10"' + NOT_POSITIVE),
    (("1,5", 10, 2), 'start: "1,5" has a comma for its decimal point: type 1.5'),
    (("7 mm", 10, 2), 'start: "7 mm" is in millimetres, and velnor takes m or km: type 0.007, the same in metres'),
    ((1, "1e400", 2), 'stop: "1e400"' + OUT_OF_RANGE),
    (("1e-400", 10, 2), 'start: "1e-400"' + OUT_OF_RANGE),
    ((1e300, 1e301, 3), 'start: "1e+300"' + OUT_OF_RANGE),
    ((float("nan"), 10, 2), 'start: "nan"' + NOT_POSITIVE),
    ((fractions.Fraction(1, 10**400), 10, 2), 'start: "1/1' + "0" * 61 + '"... (403 bytes)' + OUT_OF_RANGE),
    ((1, 10**400, 2), 'stop: "1' + "0" * 63 + '"... (401 bytes)' + OUT_OF_RANGE),
    ((1, -(10**400), 2), 'stop: "-1' + "0" * 62 + '"... (402 bytes)' + NOT_POSITIVE),
    ((decimal.Decimal("1e-400"), 10, 2), 'start: "1E-400"' + OUT_OF_RANGE),
    ((decimal.Decimal("7E+3"), decimal.Decimal("NaN"), 2), 'stop: "nan"' + NOT_POSITIVE),
    ((1, 10, 0), "steps: not a whole number of at least 1: 0"),
    ((1, 10, -3), "steps: not a whole number of at least 1: -3"),
    ((1, 10, -(2**70)), "steps: not a whole number of at least 1: -1180591620717411303424"),
    ((1, 10, 2**70), "steps: more than an array can hold: 1180591620717411303424"),
]


@pytest.mark.parametrize("args,said", BAD_SWEEPS, ids=lambda v: v if isinstance(v, str) else "")
def test_a_sweep_velnor_table_would_not_take(args, said):
    with pytest.raises(ValueError) as e:
        velnor.sweep(*args)
    assert str(e.value) == said


def test_sweep_points():
    assert velnor.sweep(7000, 9000, 1, columns=["diameter_m"])["diameter_m"].tolist() == [7000.0]
    down = velnor.sweep("1e5", 10, np.int64(5), columns=["diameter_m"])["diameter_m"]
    assert down.tolist() == [1e5, 1e4, 1e3, 1e2, 10.0]
    # Both ends are the ends given, to the bit, wherever they fall.
    for start, stop, steps in ((2.5, 0.04, 6), (0.3, 3.1, 9), (7000, 380000, 11), (1e-100, 0.3, 150), (1e5, 9e51, 7)):
        d = velnor.sweep(start, stop, steps, columns=["diameter_m"])["diameter_m"]
        assert (d[0], d[-1]) == (start, stop)
    # A large sweep, whole: ends exact, every decade exact, steps even on
    # a log scale.
    t = velnor.sweep(10, 1e6, 10**5 + 1, columns=["diameter_m", "mass_kg"])
    d = t["diameter_m"]
    assert d.size == 10**5 + 1 and d[0] == 10 and d[-1] == 1e6
    assert d[::20000].tolist() == [10.0, 100.0, 1000.0, 1e4, 1e5, 1e6]
    assert np.all(np.diff(d) > 0) and np.allclose(np.diff(np.log10(d)), 5 / 10**5, rtol=1e-6)
    assert t["mass_kg"][::997].tolist() == velnor.table(d[::997], columns=["mass_kg"])["mass_kg"].tolist()


def test_samples_are_the_introductions():
    assert velnor.samples() == [
        ("Near-Earth 433 Eros", "40000.0"),
        ("Chicxulub Dinosoar Extinction Asteroid", "7000.0"),
        ("Ceres  - Largest Asteroid -", "380000.0"),
        ("Juno", "100000.0"),
        ("Geographos", "1500.0"),
        ("Hermes - Small Asteroid -", "300.0"),
        ("Apollo", "500.0"),
        ("Achilles", "28000.0"),
    ]
    transcript, _ = velnor.session("0")
    for name, word in velnor.samples():
        assert f"{name}" in transcript and f"d = {word.rjust(8)} meters" in transcript
