// What help() shows of each function of the module, after the signature
// its declaration makes (signature.hpp): numpydoc's sections, lines that
// fit 80 columns where help() indents them, and examples that the tests
// run as doctests.
#pragma once

namespace velnor::python::docs {

// The literal ends at the first right parenthesis followed directly by a double quote, so a text
// with that pair in it needs single quotes there or a raw-string delimiter of its own. The summary
// starts right after the opening parenthesis so that help() shows no blank line first. The example
// pins diameter_km as the second column and the four field names of the tuple: a column put ahead
// of it, or a field renamed, must be changed here too.
constexpr const char* columns = R"(The columns, in velnor-table's order.

The same columns that velnor-table --list-columns prints, from the same
table.  Each name ends in its unit, but for the Richter magnitudes,
which are a scale and say so in the name.

Returns
-------
list of Column
    Named tuples (name, unit, meaning, library_unit): the name; the
    unit as velnor-table writes it; what the column holds; and the unit
    as unit libraries such as pint read it ("kilometer", "kilogram",
    "kilometer / hour"), "dimensionless" for the Richter magnitudes and
    the Shuttle loads, which are a scale and a count rather than a
    unit, and "" for the crust notes, note_..., which are no quantity:
    0/1 in velnor-table, bools here.

See Also
--------
unit_definitions : The model's own units, for a unit library.

Examples
--------
>>> import velnor
>>> column = velnor.columns()[1]
>>> column.name, column.unit, column.meaning, column.library_unit
('diameter_km', 'km', 'diameter', 'kilometer')
)";

// A refused element and a missing one end alike under 'coerce', which is why the last example has
// both: -5 is refused as not positive, None is missing, and each becomes NaN. Under 'raise' an
// array's index is given in its own shape: Place::at() takes flat index 2 of a 2 by 2 array apart
// from the last dimension back, 2 % 2 = 0 and then 1 % 2 = 1, and writes [1, 0]. The "7000ft"
// example needs strict=False, since the strict rule reads a str whole and velnor's own rule stops
// after the number.
constexpr const char* evaluate = R"(Every figure velnor prints for a diameter d in metres.

Parameters
----------
d : number, str or array_like
    The diameter.  A number (int, float, Decimal, Fraction, a numpy
    number), taken by its value, rounded to the nearest double once; or
    a str (or bytes, a bytearray, a memoryview) of metres, or of
    kilometres with km after it ("7000", "7e3", "1500 m", "1.5km",
    "7 KM"), read whole by the rule velnor-table reads a diameter by:
    anything else ("1,5", "7,000", "7 mm", "1/2") is refused, saying
    what to type for the size meant.  Either way it is positive, at
    most 49 characters, and small enough that every figure is a finite
    number.  A numpy array of any shape, a list (of lists, for more
    dimensions) or a pandas Series gives arrays of that shape.
columns : list of str, optional
    The names wanted, in the order wanted (see columns()); all of them
    by default.
strict : bool, default True
    False reads a str by velnor's own rule, as velnor-table
    --read=velnor reads a word: the longest decimal number at its start
    ("1500m", but "7,000" as 7 m).
errors : {'raise', 'coerce'}, default 'raise'
    'coerce' (or 'nan') gives a refused or missing diameter (None, NaN,
    pandas.NA, pandas.NaT, a masked element) NaN in every figure rather
    than raising, as pandas.to_numeric does.
threads : int, optional
    How many threads compute an array's rows, as table() takes it.

Returns
-------
dict
    Column name to value, in the order of the columns: each a float,
    the very double velnor prints with %e and velnor-table writes as
    its shortest digits; a crust note a bool, True where velnor prints
    the note (with errors='coerce' a float: 1.0, 0.0, or NaN).  For an
    array, column name to an array of its shape, as table() gives.

Raises
------
ValueError
    For a diameter velnor refuses, saying why and what to type
    instead, as velnor-table says it, or for a missing one; in an
    array, with its index.
TypeError
    For anything but a number, a str or an array of them.

See Also
--------
table : Many diameters, as numpy arrays.
frame : Many diameters, as a pandas DataFrame.

Examples
--------
>>> import velnor
>>> row = velnor.evaluate("7e3")
>>> f"{row['mass_kg']:e} kg, {row['vaporization_per_charge_mt']:e} MT"
'8.979719e+14 kg, 1.459653e+05 MT'
>>> row["note_min_depth_over_5km"]
False
>>> velnor.evaluate("1.5 km", ["diameter_m", "mass_kg"])
{'diameter_m': 1500.0, 'mass_kg': 8835729338221.293}
>>> velnor.evaluate("7000ft", strict=False)["diameter_m"]
7000.0
>>> velnor.evaluate("1,5")
Traceback (most recent call last):
...
ValueError: "1,5" has a comma for its decimal point: type 1.5
>>> velnor.evaluate([[300, 7000], [-5, None]], ["diameter_km"],
...                 errors="coerce")
{'diameter_km': array([[0.3, 7. ],
       [nan, nan]])}
)";

// The promise of equal figures for any number of threads rests on compute_rows(): rows are
// independent, and of several refusals the one of least index is reported. With 10 rows, at least
// 4 to a part and 8 workers, 10 / 4 gives 2 parts, rows 0 to 4 and 5 to 9; if rows 3 and 7 are
// both refused, row 3 is the one named. A Series' label is added only when its index is not a
// plain RangeIndex from 0 by 1, whose labels would repeat the position. ELLIPSIS lets the example
// leave out the middle of a long message.
constexpr const char* table = R"(velnor-table's rows for many diameters, as numpy arrays.

Parameters
----------
diameters : sequence, iterator or array_like
    A list, a tuple, an iterator or another sequence of diameters, each
    read as evaluate() reads one, or a numpy array or pandas Series of
    numbers or strs; a masked array's masked elements are missing.  A
    set or a dict, which keeps no order, is refused, and so is a lone
    number or str, which evaluate() takes.
columns : list of str, optional
    The names wanted, in the order wanted (see columns()), each once;
    a dict's keys too.  All of them by default.
strict : bool, default True
    As evaluate() takes it.
errors : {'raise', 'coerce'}, default 'raise'
    'raise' raises ValueError for the first diameter velnor refuses or
    that is missing, naming its index (and a Series' label), the word,
    why and what to type instead.  'coerce' (or 'nan') gives such a
    row NaN in every column instead, and computes the others.
threads : int, optional
    How many threads compute the rows; by default, or -1, one for each
    processor this process may run on.  The figures are the same for
    any number.

Returns
-------
dict
    Column name to a 1-D array with one element per diameter, in the
    order given.  float64, each element the double velnor-table prints
    (its digits read back as this double); the crust notes bool, or
    with errors='coerce' float64, of 1.0, 0.0 and NaN.

Raises
------
ValueError
    As errors says, or for a name that is no column's or is given
    twice.
TypeError
    For an item that is neither a number nor a str.

See Also
--------
frame : The same as a pandas DataFrame.

Notes
-----
The rows are computed with the GIL released, so that other threads run
meanwhile; Ctrl-C stops them.

Examples
--------
>>> import velnor
>>> note = "note_min_depth_over_5km"
>>> t = velnor.table(["7 km", 380e3], ["diameter_km", note])
>>> t["diameter_km"], t[note]
(array([  7., 380.]), array([False,  True]))
>>> velnor.table([7000, "7 mm"])  # doctest: +ELLIPSIS
Traceback (most recent call last):
...
ValueError: diameters[1]: "7 mm" is in millimetres, ...: type 0.007, ...
>>> velnor.table([7000, None, "abc"], ["diameter_m"], errors="coerce")
{'diameter_m': array([7000.,   nan,   nan])}
)";

// Notes stay bool here even under 'coerce', unlike table()'s, which turn to 1.0, 0.0 and NaN. A
// bool cannot hold NaN, so ArrayRows::missing() writes false there, and a False note means "no
// note" only where the missing array is False too. For [7000, None], element 1 is NaN in each
// number column, False in each note and True in missing. One column is one row of a 2-D array, so
// that each is a contiguous run for ArrayRows to fill.
constexpr const char* blocks = R"(table()'s rows as frame() makes a DataFrame of them without a copy.

Returns (names, notes_at, numbers, notes, missing): the columns' names
in the order chosen, and the places of the notes among them; the number
columns in order as the rows of one 2-D float64 array, and the notes as
those of one 2-D bool array; and with errors='coerce' a bool array,
True for each row missing (else None).
)";

// There is no strict or errors argument: sweep_end_of() judges both ends by the strict rule, so
// "7000ft" is refused here though table() takes it with strict=False. An end of None is a
// TypeError, but a NaN is a ValueError, since it is a number by type. In the example 5 points make
// 4 equal log steps from 10 to 1e5, a ratio of 1e4 in all and so of 10 from each point to the
// next.
constexpr const char* sweep = R"(The rows of velnor-table's sweep, as numpy arrays.

steps diameters from start to stop in metres, evenly spaced on a log
scale with both ends included (stop may be the smaller): the points of
velnor-table --from=START --to=STOP --steps=STEPS, bit for bit.

Parameters
----------
start, stop : number or str
    Diameters as table() reads them, and velnor-table's --from and
    --to: numbers, or strs of metres or kilometres ("10", "1e6",
    "7 km").
steps : int
    At least 1.
columns, threads
    As table() takes them.

Returns
-------
dict
    Column name to a 1-D array with one element per point, as table()
    gives.

Raises
------
ValueError
    For an end or a step count velnor-table would not take, or naming
    the first point whose figures would not be finite.
TypeError
    For an end that is no number or str, or steps that is no int.

See Also
--------
sweep_frame : The same as a pandas DataFrame.

Notes
-----
Computed with the GIL released, as table() is; Ctrl-C stops it.

Examples
--------
>>> import velnor
>>> velnor.sweep(10, 1e5, 5, columns=["diameter_m"])["diameter_m"]
array([1.e+01, 1.e+02, 1.e+03, 1.e+04, 1.e+05])
)";

// A sweep has no 'coerce': a point whose figures are not finite raises, so no row of these arrays
// stands for a missing value.
constexpr const char* sweep_blocks = R"(sweep()'s rows as sweep_frame() makes a DataFrame of them: as _blocks().
)";

// The two limits act differently, and a caller must allow for both: too much input raises, while
// too long a transcript is returned cut short, with a warning and status 1. The example counts one
// line of the transcript rather than comparing it whole, so that it depends only on how the
// entered diameter is echoed, with six decimals.
constexpr const char* session = R"(velnor's dialogue over input, as a pipe would give it.

Nothing is written to disk or to the screen.

Parameters
----------
input : str or bytes
    What velnor reads at its prompts, a str as its UTF-8 bytes: "7000 2
    3 0" answers the diameter 7000, shows both reactant tables and
    ends.  The end of input ends the session as 0 would.  At most 64
    MiB.

Returns
-------
(str, int)
    The text velnor writes to velnor.txt, and its exit status.

Raises
------
ValueError
    For more than 64 MiB of input.

Warns
-----
RuntimeWarning
    When the transcript passes 64 MiB: it stops there, with status 1,
    where velnor would go on writing.

Notes
-----
Computed with the GIL released; Ctrl-C stops it.

Examples
--------
>>> import velnor
>>> transcript, status = velnor.session("7000 0")
>>> status, transcript.count("Entered 7000.000000")
(0, 1)
)";

// A refused diameter is reported through the status and standard error, not raised, and the good
// rows are still written: here 7e3 gives its row and 1,5 the message. Status 1 can also mean
// output cut at the limit. The literal must stay raw, since \r\n has to reach the example as typed
// to match what Python's repr shows. Argument 3 is "1,5" because the --columns option counts as
// the first. NORMALIZE_WHITESPACE allows the message to be wrapped to the line width.
constexpr const char* run_table = R"(velnor-table in process.

Parameters
----------
args : list of str
    What follows the program's name: strs or bytes.
input : str or bytes, optional
    Its standard input, a str as UTF-8; None for none, as
    subprocess.run takes it.  At most 64 MiB.

Returns
-------
(str, str, int)
    Its standard output, standard error and exit status: 0; 1 when a
    diameter was refused; 2 for a usage error.  Standard output and
    standard error each stop at 64 MiB, with status 1, where
    velnor-table would go on.

Raises
------
ValueError
    For more than 64 MiB of input.

Notes
-----
Computed with the GIL released; Ctrl-C stops it.

Examples
--------
>>> import velnor
>>> args = ["--columns=diameter_km", "7e3", "1,5"]
>>> out, err, status = velnor.run_table(args)
>>> out
'diameter_km\r\n7\r\n'
>>> status
1
>>> print(err, end="")  # doctest: +NORMALIZE_WHITESPACE
velnor-table: argument 3: "1,5" has a comma for its
decimal point: type 1.5
)";

// The braces are part of the text and C++ fills in nothing here. The three samples show the forms
// a reader may use: a bare constant, an expression on one, and a constant with a format after the
// colon.
constexpr const char* prose = R"(text with each of the model's constants it names written out.

{pyritedensity}, {rearth/1000} and {fragmentation_erg_per_g:e} are
written out as the model has them, as the figures' own texts are: for
the package's documentation.
)";

// The diameter is a str, as the quotes in the example show, so evaluate() reads it as a word of
// metres. The example compares the name letter for letter, so its spelling here has to be the one
// the model's list holds.
constexpr const char* samples = R"(The sample asteroids of velnor's introduction, in its order.

Returns
-------
list of (str, str)
    Each name, and its diameter as a word velnor reads.

Examples
--------
>>> import velnor
>>> velnor.samples()[1]
('Chicxulub Dinosoar Extinction Asteroid', '7000.0')
)";

// The pint lines have no >>> prompts, so doctest passes over them and the tests do not need pint;
// the double colon and the indent make them a literal block. The example that does run splits at "
// = ", spaces included, and fixes the order of the two definitions. Both names must agree with the
// library_unit that columns() gives, or a unit library could not look those columns up.
constexpr const char* unit_definitions = R"(The model's own units, defined for a unit library.

velnor weighs its reactant in a ton of its own, a short ton of its own
pounds, each a round fraction of a kilogram rather than 0.45359237 kg,
and converts the impact energies at a megaton of its own: neither is
the short ton or the megaton of TNT a unit library knows (help(velnor)
gives their sizes).  columns() names
them velnor_short_ton and velnor_impact_megaton; these definitions give
their sizes from the model's own constants, so that pint converts those
columns to kilograms and joules as the model means them.

Returns
-------
str
    A definition a line, as pint's UnitRegistry.define() reads one.

See Also
--------
columns : Each column's library_unit.

Notes
-----
With pint::

    units = pint.UnitRegistry()
    for definition in velnor.unit_definitions().splitlines():
        units.define(definition)
    t = velnor.evaluate(7000)
    units.Quantity(t["dt_binding_tons"], "velnor_short_ton").to("kg")

Examples
--------
>>> import velnor
>>> [d.split(" = ")[0] for d in velnor.unit_definitions().splitlines()]
['velnor_short_ton', 'velnor_impact_megaton']
)";

// The module computes with the GIL released, so a thread of it may still be at work when the
// interpreter shuts down and would then ask for the lock again. CPython may end or block such a
// thread inside that request, before its C++ code can finish. atexit callbacks run before the
// interpreter is torn down, early enough to turn those threads aside.
constexpr const char* ending = R"(What atexit runs: the module's threads take the lock no more.

A thread that would take it once the interpreter has begun to end waits
for the process's end instead.
)";

} // namespace velnor::python::docs
