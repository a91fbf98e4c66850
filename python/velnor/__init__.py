"""velnor from Python: what two nuclear charges would need to vaporize,
melt or fragment an asteroid, and what its impact on the Earth would do.

velnor treats an asteroid of the diameter you give, in metres, as a
sphere of iron pyrite ({pyritedensity} kg/m^3) and gives every figure the
velnor program prints for it: its mass; the megatons of TNT each of two
charges on its surface needs to vaporize or melt it, gravitational
binding energy included; the energy to fragment it and three thresholds;
the ejecta velocities; an icy comet of the same size; an impact on the
Earth at {slow_impact/1000} km/s (names ending in _min) and at {fast_impact/1000} km/s (_max): energy,
Richter magnitude, crater radius and depth, ejected crust, the dust
layer it spreads, and notes where the crater goes below {thinnest_crust_km} or {continental_crust_km} km of
crust; and the fusion reactant, in short tons, and the Space Shuttle
loads that each energy takes.

    >>> import velnor
    >>> row = velnor.evaluate(7000)             # one diameter, in metres
    >>> f"{row['impact_energy_max_mt']:e} MT"   # as velnor prints it
    '1.714914e+08 MT'
    >>> t = velnor.sweep(10, 1e6, 301)          # velnor-table's sweep
    >>> t["diameter_m"].size, t["mass_kg"].dtype
    (301, dtype('float64'))
    >>> df = velnor.frame(["300", "1.5 km", 7e3])   # a pandas DataFrame
    >>> len(df), df.attrs["units"]["impact_energy_max_mt"]
    (3, 'megaton_TNT')

The functions:

    columns()           the columns, in order: named tuples (name,
                        unit, meaning, library_unit)
    evaluate(diameter)  one diameter: a dict, column name to float (bool
                        for the four crust notes); an array of them: a
                        dict of arrays of its shape
    table(diameters, columns=None, *, strict=True, errors='raise',
          threads=None)
                        many diameters: a dict, column name to a numpy
                        array (float64, bool for the notes)
    frame(diameters, columns=None, *, strict=True, errors='raise',
          threads=None)
                        the same as a pandas DataFrame, a Series' index
                        kept, the units in its attrs["units"]
    sweep(start, stop, steps, columns=None, *, threads=None)
                        velnor-table's log sweep, --from, --to, --steps:
                        the same diameters, bit for bit, as table() gives
    session(input)      velnor's dialogue over input: (the text velnor
                        writes to velnor.txt, its exit status)
    run_table(args, input='')
                        velnor-table in process: (stdout, stderr, status)
    samples()           the introduction's sample asteroids: (name, word)

The same bits.  The module runs the C++ that velnor and velnor-table
run, with no model, conversion or rule of its own.  Each float is the
double velnor prints with %e and velnor-table writes as its shortest
digits: read back, those digits give this very double.

Diameters.  A number (int, float, Decimal, Fraction, a numpy number) or
a str (or bytes, a bytearray, a memoryview).  A str is a number of
metres, with m or km after it if you like ("7000", "7e3", "1500 m",
"1.5km"); a word velnor would read only in part ("7,000", "7_000",
"1/2", "7000ft") raises ValueError saying what velnor would read.
strict=False reads a str by velnor's own rule, as velnor-table reads a
word: the longest decimal number at its start ("7,000" is 7 m).  A
number is read as the word velnor-table prints for it, its shortest
digits (7000.0 as "7000", -0.0 as "-0").  Every figure of a diameter
taken is finite.  A diameter velnor refuses raises ValueError with
velnor-table's reason (and, in a table, its index and word), or with
errors="nan" gives a row of NaN, as a missing value does (None, NaN,
pandas.NA, a masked element); a wrong type raises TypeError saying what
was expected.  A set or a dict of diameters, which keeps no order, is
refused.

Units are in the column names: _m, _km, _kg; _mt, megatons of TNT
({joules_per_megaton:e} J); _kmh, km/h; _tons, short tons; _loads, Space
Shuttle loads of {tons_per_load} tons; densities in kg/m^3.  columns() and a
frame's attrs["units"] spell each as unit libraries read it
("megaton_TNT", "kilometer / hour", "short_ton"): pint, for one, takes
them as they are.  The model and its simplifications are velnor's: see
velnor's README and man velnor.

Threads.  table(), frame(), sweep(), session() and run_table() release
the GIL while they compute, so other threads run meanwhile.  table(),
frame() and sweep() share their rows among threads of their own, one
for each processor by default or with threads=-1 (threads=1 for one);
the figures are the same for any number.  Ctrl-C stops any of them.

Bounds.  session() and run_table() take at most 64 MiB of input and
keep at most 64 MiB of output (status 1 past it), as the web page does.
"""

import textwrap as _textwrap

from ._velnor import __version__, _blocks, _Column, _prose, columns, evaluate, run_table, samples, session, sweep, table

# The named tuple columns() gives, for annotations (not in __all__, so
# that help() does not list a tuple's methods).
Column = _Column

__all__ = ["columns", "evaluate", "table", "frame", "sweep", "session", "run_table", "samples"]


def frame(diameters, columns=None, *, strict=True, errors="raise", threads=None):
    """table()'s rows as a pandas DataFrame: a row for each diameter, a
    column for each figure (in the order of columns(), or as named).

    diameters, columns, strict, errors and threads are as table() takes
    them.  A pandas Series' index is the frame's (else a RangeIndex), so
    that the rows join the data they came from.  The numbers are
    float64; the four crust notes bool, or with errors="nan" pandas'
    nullable "boolean", NA in a row velnor refused or a value missing
    (where the numbers are NaN).  df.attrs["units"] maps each column to
    its unit as unit libraries such as pint read it (columns()'
    library_unit: "" for the notes).

    The frame holds the arrays velnor computed, with no copy: its
    memory is theirs.  Needs pandas, and says so in an ImportError
    without it.

    >>> import pandas, velnor
    >>> names = ["chicxulub", "hermes", "?"]
    >>> d = pandas.Series(["7 km", "300", None], index=names)
    >>> note = "note_min_depth_over_5km"
    >>> df = velnor.frame(d, ["diameter_km", note], errors="nan")
    >>> df
               diameter_km  note_min_depth_over_5km
    chicxulub          7.0                    False
    hermes             0.3                    False
    ?                  NaN                     <NA>
    >>> df.attrs["units"]
    {'diameter_km': 'kilometer', 'note_min_depth_over_5km': ''}
    """
    try:
        import pandas
    except ImportError as missing:
        raise ImportError("velnor.frame() needs pandas (Debian's python3-pandas, or pip install pandas); "
                          "velnor.table() gives the same columns as numpy arrays") from missing
    index = diameters.index if isinstance(diameters, pandas.Series) else None
    names, notes_at, numbers, notes, missing = _blocks(diameters, columns, strict=strict, errors=errors,
                                                       threads=threads)
    # The number columns are the rows of one C-ordered block, which pandas
    # keeps as its own block (a frame's blocks are column by row); each
    # note is a column inserted in its place, the block kept as it is.
    number_names = [name for place, name in enumerate(names) if place not in notes_at]
    df = pandas.DataFrame(numbers.T, index=index, columns=number_names, copy=False)
    for note, place in enumerate(notes_at):
        values = notes[note] if missing is None else pandas.arrays.BooleanArray(notes[note], missing)
        df.insert(place, names[place], values)
    units = {column.name: column.library_unit for column in _columns_by_name(names)}
    df.attrs["units"] = units
    return df


def _columns_by_name(names):
    """The columns named, in that order."""
    by_name = {column.name: column for column in columns()}
    return [by_name[name] for name in names]


def _column_list():
    """The columns for help(velnor): name (unit), then what it holds."""
    lines = ["\nThe columns, in order: name (unit), what it holds.  The four notes,",
             "0/1 in velnor-table, are bools here (True for 1), or 1.0 and 0.0 in",
             "table()'s arrays with errors=\"nan\".\n"]
    for column in columns():
        lines.append(_textwrap.fill(f"{column.name} ({column.unit}): {column.meaning}", 76, initial_indent="    ",
                                    subsequent_indent="        ", break_on_hyphens=False))
    return "\n".join(lines) + "\n"


# The constants the text names ({pyritedensity}) written out as the model
# has them, then the columns.
__doc__ = _prose(__doc__) + _column_list()
