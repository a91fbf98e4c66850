"""Calls that work, as a typed script writes them: mypy --strict must
find nothing wrong here (test_package.py checks it)."""
from decimal import Decimal
from fractions import Fraction

import numpy as np
import numpy.typing as npt

import velnor

row: dict[str, float | bool] = velnor.evaluate(7000)
mass: float | bool = velnor.evaluate("1.5 km", strict=True)["mass_kg"]
some = velnor.evaluate(7000.0, ["mass_kg", "diameter_m"], errors="coerce", threads=1)
nothing = velnor.evaluate(None, errors="coerce")
shaped: dict[str, npt.NDArray[np.float64 | np.bool_]] = velnor.evaluate(np.array([[300.0, 7000.0]]))
listed = velnor.evaluate([[300, "7 km"], [None, 7e3]], errors="coerce")
loose = velnor.evaluate(np.array(["7000m", "7,000"]), strict=False)
scalar = velnor.evaluate(np.float64(7000))["diameter_km"]
many = velnor.table([300, "1500m", 7e3, b"40000", Decimal("7E+3"), Fraction(1, 2), None], errors="coerce")
floats: list[float] = [300.0, 7000.0]
typed = velnor.table(floats, errors="nan")
generated = velnor.table(d for d in (300.0, 7000.0))
ranged = velnor.table(range(100, 1000, 100), ["mass_kg"])
chosen = velnor.table(np.geomspace(10, 1e6, 5), columns=["mass_kg", "diameter_m"], threads=-1)
words = velnor.table(("7000", bytearray(b"300")), ("diameter_km",), strict=False, threads=np.int64(2))
keys = velnor.table([7000], {"mass_kg": 1, "diameter_m": 2}.keys())
names = [c.name for c in velnor.columns()]
every = velnor.table([7000], names)
swept = velnor.sweep(10, 1e6, np.int64(301))
ends = velnor.sweep("10", 1e6, 301, ["mass_kg"], threads=None)
radius: npt.NDArray[np.float64 | np.bool_] = swept["crater_radius_max_km"]
column: velnor.Column = velnor.columns()[0]
unit: str = column.library_unit
transcript, status = velnor.session("7000 2 3 0")
out, err, code = velnor.run_table(["--columns=diameter_m", b"7000"], None)
again = velnor.run_table(("7000",), memoryview(b"300"))
samples: list[tuple[str, str]] = velnor.samples()
version: str = velnor.__version__
df = velnor.frame([300, 7000], ["mass_kg"])
sf = velnor.sweep_frame(10, 1e6, 5, ["mass_kg"], threads=2)
definitions: str = velnor.unit_definitions()
shown = [status + code, len(transcript + out + err), row, mass, some, nothing, shaped, listed, loose, scalar, many, typed,
         generated, ranged, chosen, words, keys, every, ends, radius, unit, names, again, samples, version, df, sf,
         definitions]
