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
    >>> len(df), df.attrs["units"]["mass_kg"]
    (3, 'kilogram')

The functions:

    columns()           the columns, in order: named tuples (name, unit,
                        meaning, library_unit)
    evaluate(d, /, columns=None, *, strict=True, errors='raise',
             threads=None)
                        one diameter: a dict, column name to float (bool
                        for the crust notes); an array or a list of
                        them: a dict of arrays of its shape
    table(diameters, columns=None, *, strict=True, errors='raise',
          threads=None)
                        many diameters: a dict, column name to a numpy
                        array (float64, bool for the notes)
    frame(diameters, columns=None, *, strict=True, errors='raise',
          threads=None)
                        the same as a pandas DataFrame, the index of a
                        Series (or an Index) kept, the units in its
                        attrs["units"]
    sweep(start, stop, steps, columns=None, *, threads=None)
                        velnor-table's log sweep, --from, --to, --steps:
                        the same diameters, bit for bit, as table() gives
    sweep_frame(start, stop, steps, columns=None, *, threads=None)
                        the same as a pandas DataFrame
    session(input, /)   velnor's dialogue over input: (the text velnor
                        writes to velnor.txt, its exit status)
    run_table(args, input='')
                        velnor-table in process: (stdout, stderr, status)
    samples()           the introduction's sample asteroids: (name, word)
    unit_definitions()  the model's own ton and impact megaton, for pint

The same bits.  The module runs the C++ that velnor and velnor-table
run, with no model, conversion or rule of its own.  Each float is the
double velnor prints with %e and velnor-table writes as its shortest
digits: read back, those digits give this very double.

Diameters.  A number (int, float, Decimal, Fraction, a numpy number),
taken by its value, rounded to the nearest double once; or a str (or
bytes, a bytearray, a memoryview) of metres, or of kilometres with km
after it ("7000", "7e3", "1500 m", "1.5km", "7 KM"), read whole by the
rule velnor-table reads a diameter by: anything else ("1,5", "7,000",
"7 mm", "1/2") raises ValueError saying what to type for the size
meant.  strict=False reads a str by velnor's own rule, as velnor-table
--read=velnor reads a word: the longest decimal number at its start
("7,000" is 7 m).  Every figure of a diameter taken is finite.  A
diameter velnor refuses, and a missing value (None, NaN, pandas.NA,
pandas.NaT, a masked element), raise ValueError saying why (in a table,
with its index and a Series' label), or with errors="coerce", as pandas
says it, give a row of NaN, and the others are computed as usual.  A
wrong type raises TypeError saying what was expected.  A set or a dict
of diameters, which keeps no order, is refused.

Units are in the column names (see columns()); megatons are of TNT
({joules_per_megaton:e} J), but for the impact energies, which the model converts at
{joules_per_impact_ton:e} J a ton; tons are short tons of {pounds_per_ton} pounds of
1/{pounds_per_kg} kg; a Shuttle load is {tons_per_load} tons.  columns() and a frame's
attrs["units"] spell each unit as unit libraries read it, and
unit_definitions() defines for pint the model's own ton and impact
megaton, so that pint converts each column to SI units with the model's
factors.  The model and its simplifications are velnor's:
see velnor's README and man velnor.

Threads.  table(), frame(), sweep(), sweep_frame(), an array's
evaluate(), session() and run_table() release the GIL while they
compute, so other threads run meanwhile.  The tables share their rows
among threads of their own, one for each processor by default or with
threads=-1 (threads=1 for one); the figures are the same for any
number.  Ctrl-C stops any of them, and a thread still inside one when
the interpreter ends waits for the process's end.

Bounds.  session() and run_table() take at most 64 MiB of input and
keep at most 64 MiB of output (status 1 past it), as the web page does.
"""

import textwrap as _textwrap

from ._velnor import (__version__, _blocks, _Column, _prose, _sweep_blocks, columns, evaluate, run_table, samples,
                      session, sweep, table, unit_definitions)

# The named tuple columns() gives, for annotations (not in __all__, so
# that help() does not list a tuple's methods).
Column = _Column

__all__ = ["columns", "evaluate", "table", "frame", "sweep", "sweep_frame", "session", "run_table", "samples",
           "unit_definitions"]


def frame(diameters, columns=None, *, strict=True, errors="raise", threads=None):
    """table()'s rows as a pandas DataFrame.

    A row for each diameter, a column for each figure, in the order of
    columns() or as named.

    Parameters
    ----------
    diameters, columns, strict, errors, threads
        As table() takes them.  A pandas Series' index, or an Index
        given as the diameters, is the frame's (else a RangeIndex), so
        that the rows join the data they came from.

    Returns
    -------
    pandas.DataFrame
        The numbers float64; the crust notes bool, or with
        errors="coerce" pandas' nullable "boolean", NA in a row velnor
        refused or a value missing (where the numbers are NaN).
        df.attrs["units"] maps each column to its unit as unit libraries
        such as pint read it (columns()' library_unit: "" for the
        notes).  The frame holds the arrays velnor computed, with no
        copy: its memory is theirs.

    Raises
    ------
    ImportError
        Without pandas, saying so.
    ValueError, TypeError
        As table() raises them.

    See Also
    --------
    table : The same as numpy arrays.
    sweep_frame : A sweep's rows as a DataFrame.

    Examples
    --------
    >>> import pandas, velnor
    >>> names = ["chicxulub", "hermes", "?"]
    >>> d = pandas.Series(["7 km", "300", None], index=names)
    >>> note = "note_min_depth_over_5km"
    >>> df = velnor.frame(d, ["diameter_km", note], errors="coerce")
    >>> df
               diameter_km  note_min_depth_over_5km
    chicxulub          7.0                    False
    hermes             0.3                    False
    ?                  NaN                     <NA>
    >>> df.attrs["units"]
    {'diameter_km': 'kilometer', 'note_min_depth_over_5km': ''}
    """
    pandas = _pandas("frame")
    index = (diameters if isinstance(diameters, pandas.Index) else
             diameters.index if isinstance(diameters, pandas.Series) else None)
    return _frame(pandas, _blocks(diameters, columns, strict=strict, errors=errors, threads=threads), index)


def sweep_frame(start, stop, steps, columns=None, *, threads=None):
    """sweep()'s rows as a pandas DataFrame.

    Parameters
    ----------
    start, stop, steps, columns, threads
        As sweep() takes them.

    Returns
    -------
    pandas.DataFrame
        A row for each point of the sweep, as frame() makes one.

    See Also
    --------
    sweep : The same as numpy arrays.

    Examples
    --------
    >>> import velnor
    >>> velnor.sweep_frame(10, 1000, 3, ["diameter_m", "diameter_km"])
       diameter_m  diameter_km
    0        10.0         0.01
    1       100.0         0.10
    2      1000.0         1.00
    """
    pandas = _pandas("sweep_frame")
    return _frame(pandas, _sweep_blocks(start, stop, steps, columns, threads=threads), None)


def _pandas(name):
    """pandas, or an ImportError that says what needs it."""
    try:
        import pandas
    except ImportError as missing:
        raise ImportError(f"velnor.{name}() needs pandas (Debian's python3-pandas, or pip install pandas); "
                          "velnor.table() gives the same columns as numpy arrays") from missing
    return pandas


def _frame(pandas, blocks, index):
    """A DataFrame of the blocks _blocks() gives, with no copy."""
    names, notes_at, numbers, notes, missing = blocks
    # The number columns are the rows of one C-ordered block, which pandas
    # keeps as its own block (a frame's blocks are column by row); each
    # note is a column inserted in its place, the block kept as it is.
    number_names = [name for place, name in enumerate(names) if place not in notes_at]
    df = pandas.DataFrame(numbers.T, index=index, columns=number_names, copy=False)
    for note, place in enumerate(notes_at):
        values = notes[note] if missing is None else pandas.arrays.BooleanArray(notes[note], missing)
        df.insert(place, names[place], values)
    by_name = {column.name: column for column in columns()}
    df.attrs["units"] = {name: by_name[name].library_unit for name in names}
    return df


def _column_list():
    """The columns for help(velnor): name (unit), then what it holds."""
    lines = ["\nThe columns, in order: name (unit), what it holds.  The crust notes,",
             "0/1 in velnor-table, are bools here (True for 1), or 1.0 and 0.0 in",
             "table()'s arrays with errors=\"coerce\".\n"]
    for column in columns():
        lines.append(_textwrap.fill(f"{column.name} ({column.unit}): {column.meaning}", 76, initial_indent="    ",
                                    subsequent_indent="        ", break_on_hyphens=False))
    return "\n".join(lines) + "\n"


# The constants the text names ({pyritedensity}) written out as the model
# has them, then the columns.
__doc__ = _prose(__doc__) + _column_list()
