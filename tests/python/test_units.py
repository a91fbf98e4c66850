"""Units a unit library reads exactly as the model means them: every
column's unit as columns() and a frame's attrs spell it, parsed by pint
(Debian's python3-pint) with the definitions the module gives for the
model's own ton and impact megaton, to the dimension and the size the
column holds, against sizes worked out here by hand; the figures
converted to SI units against the model's own relations between them;
the Richter magnitudes, the Shuttle loads and the notes say they are not
units."""
import warnings

import pytest

import velnor

pint = pytest.importorskip("pint")


def registry():
    """pint's units, and velnor's own defined in them."""
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", DeprecationWarning)  # pint's own use of importlib.resources
        units = pint.UnitRegistry()
    for definition in velnor.unit_definitions().splitlines():
        units.define(definition)
    return units


UNITS = registry()
JOULE = "kilogram * meter ** 2 / second ** 2"

# velnor-table's unit, and for each library unit what one of it is in SI
# units: a megaton of TNT is 4.184e15 J by definition, but the impact
# energies are converted at 4.189e9 J a ton; the model's ton is 2000 of
# its pounds of 1/2.205 kg (a short ton is 2000 pounds of 0.45359237 kg).
SI = {
    ("m", "meter"): (1.0, "meter"),
    ("km", "kilometer"): (1000.0, "meter"),
    ("kg", "kilogram"): (1.0, "kilogram"),
    ("kg/m^3", "kilogram / meter ** 3"): (1.0, "kilogram / meter ** 3"),
    ("km/h", "kilometer / hour"): (1000.0 / 3600.0, "meter / second"),
    ("MT", "megaton_TNT"): (4.184e15, JOULE),
    ("MT", "velnor_impact_megaton"): (4.189e15, JOULE),
    ("tons", "velnor_short_ton"): (2000 / 2.205, "kilogram"),
}
# Not units: a scale, a count, a flag.
NONE = {"magnitude": "dimensionless", "loads": "dimensionless", "0/1": ""}


def test_every_unit_parses_to_its_dimension_and_size():
    seen = set()
    for column in velnor.columns():
        if column.unit in NONE:
            assert column.library_unit == NONE[column.unit], column
            continue
        size, dimension = SI[column.unit, column.library_unit]
        one = UNITS.Quantity(1.0, column.library_unit).to_base_units()
        assert str(one.units) == dimension, column
        assert one.magnitude == pytest.approx(size, rel=1e-15), column
        seen.add((column.unit, column.library_unit))
    assert seen == set(SI)
    impacts = {c.name for c in velnor.columns() if c.library_unit == "velnor_impact_megaton"}
    assert impacts == {"impact_energy_min_mt", "impact_energy_max_mt"}


def test_the_definitions_are_the_model_s_own():
    # One a line, as pint reads them; a plain registry lacks them.
    names = [line.split(" = ")[0] for line in velnor.unit_definitions().splitlines()]
    assert names == ["velnor_short_ton", "velnor_impact_megaton"]
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", DeprecationWarning)
        plain = pint.UnitRegistry()
    for name in names:
        with pytest.raises(pint.UndefinedUnitError):
            plain.Quantity(1.0, name)


def si(row, name):
    """A figure of the row in SI base units, by its library unit."""
    unit = {c.name: c.library_unit for c in velnor.columns()}[name]
    return UNITS.Quantity(row[name], unit).to_base_units().magnitude


# The model's relations between its figures, in SI units: the impact's
# kinetic energy is half the mass times the speed squared; the reactant
# for an energy is that energy twice, at 12.39 kg (deuterium-tritium) or
# 29.23 kg (hydrogen-lithium-6) a megaton; kilometres are 1000 metres.
RELATIONS = [
    ("impact_energy_min_mt", lambda r: 0.5 * r["mass_kg"] * 11200.0**2),
    ("impact_energy_max_mt", lambda r: 0.5 * r["mass_kg"] * 40000.0**2),
    ("dt_vaporization_tons", lambda r: 2 * r["vaporization_total_mt"] * 12.39),
    ("dt_binding_tons", lambda r: 2 * r["binding_mt"] * 12.39),
    ("hli6_melting_tons", lambda r: 2 * r["melting_total_mt"] * 29.23),
    ("hli6_comet_ice_fragmentation_tons", lambda r: 2 * r["comet_ice_fragmentation_mt"] * 29.23),
    ("diameter_km", lambda r: r["diameter_m"]),
]


@pytest.mark.parametrize("diameter", [300, 7000, 380000])
def test_figures_in_si_units_keep_the_model_s_relations(diameter):
    row = velnor.evaluate(diameter)
    for name, want in RELATIONS:
        assert si(row, name) == pytest.approx(want(row), rel=1e-14), name


def test_the_notes_and_the_counts_are_no_units():
    words = {c.name: c for c in velnor.columns()}
    assert [n for n, c in words.items() if c.library_unit == ""] == [n for n in words if n.startswith("note_")]
    counted = {n for n, c in words.items() if c.library_unit == "dimensionless"}
    assert counted == {n for n in words if n.endswith("_loads") or n.startswith("richter_")}


def test_a_frames_figures_as_quantities():
    pytest.importorskip("pandas")
    df = velnor.frame(["7 km"], ["impact_energy_max_mt", "mass_kg", "dt_binding_tons"])
    assert df.attrs["units"] == {"impact_energy_max_mt": "velnor_impact_megaton", "mass_kg": "kilogram",
                                 "dt_binding_tons": "velnor_short_ton"}
    energy = UNITS.Quantity(df["impact_energy_max_mt"].iloc[0], df.attrs["units"]["impact_energy_max_mt"])
    assert energy.to("joule").magnitude == pytest.approx(df["impact_energy_max_mt"].iloc[0] * 4.189e15, rel=1e-15)
