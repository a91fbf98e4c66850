"""Calls that fail at run time (wrong:), and figures taken as what they
are not (wrong type:): mypy --strict must find each of them wrong, on
the line that says so (test_package.py checks it)."""
import velnor

velnor.table(7000)  # wrong: an int is no sequence of diameters
velnor.table("7000")  # wrong: a str is one diameter, not a sequence of them
velnor.table(b"7000")  # wrong: bytes are one diameter, not a sequence of them
velnor.table([7000], columns="mass_kg")  # wrong: a str is no list of names
velnor.table([7000], columns=["mass_kgs"])  # wrong: no such column
velnor.table([7000], threads=True)  # wrong: a bool is no count of threads
velnor.sweep(10, 1e6, "x")  # wrong: steps is an int
velnor.sweep(10, 1e6, 30.5)  # wrong: steps is an int
velnor.sweep(10, 1e6, True)  # wrong: steps is an int, not a bool
velnor.table([7000], errors="ignore")  # wrong: "raise" or "coerce"
velnor.table([[7000]])  # wrong: a list is no diameter
velnor.table([7000], columns=[1])  # wrong: names are strs
velnor.table([7000], threads="2")  # wrong: threads is an int
velnor.evaluate(d=7000)  # wrong: the diameter is positional
velnor.evaluate(7000, strict="yes")  # wrong: strict is a bool
velnor.frame("7000")  # wrong: a str is one diameter, not a sequence of them
velnor.session(["7000"])  # wrong: the input is a str or bytes
velnor.run_table("7000", 7000)  # wrong: the input is a str or bytes
velnor.run_table("--help")  # wrong: the arguments are a list of strs
mass: str = velnor.evaluate(7000)["mass_kg"]  # wrong type: a figure is a float
name: int = velnor.columns()[0].name  # wrong type: a name is a str
