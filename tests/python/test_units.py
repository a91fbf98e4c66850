"""Units a unit library reads: every column's unit as columns() and a
frame's attrs spell it, parsed by pint (Debian's python3-pint) to the
dimension and the size the column holds, against the sizes worked out
here by hand; the Richter magnitudes, the Shuttle loads and the notes
say they are not units."""
import warnings

import pytest

import velnor

pint = pytest.importorskip("pint")
with warnings.catch_warnings():
    warnings.simplefilter("ignore", DeprecationWarning)  # pint's own use of importlib.resources
    UNITS = pint.UnitRegistry()

# velnor-table's unit, and what one of it is in SI units: a megaton of TNT
# is 4.184e15 J by definition, a short ton 2000 pounds of 0.45359237 kg.
SI = {
    "m": (1.0, "meter"),
    "km": (1000.0, "meter"),
    "kg": (1.0, "kilogram"),
    "kg/m^3": (1.0, "kilogram / meter ** 3"),
    "km/h": (1000.0 / 3600.0, "meter / second"),
    "MT": (4.184e15, "kilogram * meter ** 2 / second ** 2"),
    "tons": (2000 * 0.45359237, "kilogram"),
}
# Not units: a scale, a count, a flag.
NONE = {"magnitude": "dimensionless", "loads": "dimensionless", "0/1": ""}


def test_every_unit_parses_to_its_dimension_and_size():
    seen = set()
    for column in velnor.columns():
        if column.unit in NONE:
            assert column.library_unit == NONE[column.unit], column
            continue
        size, dimension = SI[column.unit]
        one = UNITS.Quantity(1.0, column.library_unit).to_base_units()
        assert str(one.units) == dimension, column
        assert one.magnitude == pytest.approx(size, rel=1e-15), column
        seen.add(column.unit)
    assert seen == set(SI)


def test_the_notes_and_the_counts_are_no_units():
    words = {c.name: c for c in velnor.columns()}
    assert [n for n, c in words.items() if c.library_unit == ""] == [n for n in words if n.startswith("note_")]
    counted = {n for n, c in words.items() if c.library_unit == "dimensionless"}
    assert counted == {n for n in words if n.endswith("_loads") or n.startswith("richter_")}


def test_a_frames_figures_as_quantities():
    pytest.importorskip("pandas")
    df = velnor.frame(["7 km"], ["impact_energy_max_mt", "mass_kg", "dt_binding_tons"])
    assert df.attrs["units"] == {"impact_energy_max_mt": "megaton_TNT", "mass_kg": "kilogram",
                                 "dt_binding_tons": "short_ton"}
    energy = UNITS.Quantity(df["impact_energy_max_mt"].iloc[0], df.attrs["units"]["impact_energy_max_mt"])
    assert energy.to("joule").magnitude == pytest.approx(df["impact_energy_max_mt"].iloc[0] * 4.184e15, rel=1e-15)
