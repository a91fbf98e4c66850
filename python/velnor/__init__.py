"""velnor from Python: what two nuclear charges would need to vaporize,
melt or fragment an asteroid, and what its impact on the Earth would do.

velnor treats an asteroid of the diameter you give, in metres, as a
sphere of iron pyrite ({pyritedensity} kg/m^3) and gives every figure the
velnor program prints for it: its mass; the megatons of TNT each of two
charges on its surface needs to vaporize or melt it, gravitational binding
energy included; the energy to fragment it and three thresholds; the
ejecta velocities; an icy comet of the same size; an impact on the Earth
at {slow_impact/1000} km/s (names ending in _min) and at {fast_impact/1000} km/s (_max): energy,
Richter magnitude, crater radius and depth, ejected crust, the dust layer
it spreads, and notes where the crater goes below {thinnest_crust_km} or {continental_crust_km} km
of crust; and the fusion reactant, in short tons, and the Space Shuttle
loads that each energy takes.

    >>> import velnor
    >>> row = velnor.evaluate(7000)             # one diameter, in metres
    >>> f"{row['impact_energy_max_mt']:e} MT"   # as velnor prints it
    '1.714914e+08 MT'
    >>> t = velnor.sweep(10, 1e6, 301)          # velnor-table's sweep
    >>> t["diameter_m"].size, t["mass_kg"].dtype
    (301, dtype('float64'))
    >>> import pandas
    >>> pandas.DataFrame(t).shape               # 301 rows, 66 columns
    (301, 66)

The functions:

    columns()           the 66 columns, in order: (name, unit, meaning)
    evaluate(diameter)  one diameter: a dict, column name to float (bool
                        for the four crust notes)
    table(diameters, columns=None, *, threads=None)
                        many diameters: a dict, column name to a numpy
                        array (float64, bool for the notes)
    sweep(start, stop, steps, columns=None, *, threads=None)
                        the same for velnor-table's log sweep, --from,
                        --to, --steps: the same diameters, bit for bit
    session(input)      velnor's dialogue over input: (the text velnor
                        writes to velnor.txt, its exit status)
    run_table(args, input='')
                        velnor-table in process: (stdout, stderr, status)
    samples()           the introduction's sample asteroids: (name, word)

The same bits.  The module runs the C++ that velnor and velnor-table run,
with no model, conversion or rule of its own.  Each float is the double
velnor prints with %e and velnor-table writes as its shortest digits: read
back, those digits give this very double.

Diameters.  A number (int, float, a numpy number) or a str, read by
velnor's rule as velnor-table reads a word: the longest decimal number at
its start ("7e3", "1500m", ".5"), positive, at most 49 characters, and
small enough that every figure is finite.  A number is read as the word
velnor-table prints for it, its shortest digits (7000.0 as "7000", -0.0 as
"-0").  A diameter velnor refuses raises ValueError
with velnor-table's reason (and, in a table, its index and word); a
wrong type raises TypeError saying what was expected.

Units are in the column names: _m, _km, _kg; _mt, megatons of TNT
({joules_per_megaton:e} J); _kmh, km/h; _tons, short tons; _loads, Space
Shuttle loads of {tons_per_load} tons; densities in kg/m^3.  The model and its simplifications are
velnor's: see velnor's README and man velnor.

Threads.  table(), sweep(), session() and run_table() release the GIL while
they compute, so other threads run meanwhile.  table() and sweep() share
their rows among threads of their own, one for each processor by default
(threads=1 for one); the figures are the same for any number.  Ctrl-C
stops a long table or sweep.

Bounds.  session() and run_table() take at most 64 MiB of input and keep
at most 64 MiB of output (status 1 past it), as the web page does.
"""

import textwrap as _textwrap

from ._velnor import __version__, _prose, columns, evaluate, run_table, samples, session, sweep, table

__all__ = ["columns", "evaluate", "table", "sweep", "session", "run_table", "samples"]


def _column_list():
    """The columns for help(velnor): name (unit), then what it holds."""
    lines = ["\nThe columns, in order: name (unit), what it holds.  The four notes,",
             "0/1 in velnor-table, are bools here: True for 1.\n"]
    for name, unit, meaning in columns():
        lines.append(_textwrap.fill(f"{name} ({unit}): {meaning}", 76, initial_indent="    ",
                                    subsequent_indent="        ", break_on_hyphens=False))
    return "\n".join(lines) + "\n"


# The constants the text names ({pyritedensity}) written out as the model
# has them, then the columns.
__doc__ = _prose(__doc__) + _column_list()
