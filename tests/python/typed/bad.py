"""Calls that fail at run time (wrong:), and figures taken as what they
are not (wrong type:): mypy --strict must find each of them wrong, on
the line that says so (test_package.py checks it)."""
import velnor

velnor.table(7000)  # wrong: an int is no sequence of diameters
velnor.sweep(10, 1e6, "x")  # wrong: steps is an int
velnor.sweep(10, 1e6, 30.5)  # wrong: steps is an int
velnor.table([7000], errors="coerce")  # wrong: "raise" or "nan"
velnor.table([[7000]])  # wrong: a list is no diameter
velnor.table([7000], columns=[1])  # wrong: names are strs
velnor.table([7000], threads="2")  # wrong: threads is an int
velnor.evaluate([7000])  # wrong: evaluate takes one diameter, or an array
velnor.evaluate(diameter=7000)  # wrong: the diameter is positional
velnor.evaluate(7000, strict="yes")  # wrong: strict is a bool
velnor.session(["7000"])  # wrong: the input is a str or bytes
velnor.run_table("7000", 7000)  # wrong: the input is a str or bytes
mass: str = velnor.evaluate(7000)["mass_kg"]  # wrong type: a figure is a float
name: int = velnor.columns()[0].name  # wrong type: a name is a str
