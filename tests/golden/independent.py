#!/usr/bin/env python3
"""An independent computation of velnor's transcripts, for checking the golden
files: the model's formulas written out again in Python (IEEE doubles, the
same evaluation order) and printed with Python's own %-formatting, which
rounds like C's printf.  It shares no code with the program.  Its
exponentials and logarithms are the correctly rounded ones, from mpmath at
300 bits rounded once to the nearest double, as velnor's own are (Python's
math module takes the C library's, which rounds as it pleases).

    independent.py DIR          write DIR/<name>.txt for every scripted session,
                                DIR/figures.hex and DIR/rows.hex
    independent.py --check DIR  exit 1 unless DIR holds exactly those bytes
"""
import math
import sys

import mpmath
from mpmath.libmp import to_float

mpmath.mp.prec = 300


def nearest(f, x):
    """f(x) rounded once to the nearest double, ties to even (the results
    here are far from the subnormals, where rounding to 53 bits would not
    be the double's rounding)."""
    v = f(mpmath.mpf(x))
    d = to_float(v._mpf_, rnd="n")
    assert d == 0.0 or abs(d) >= 2.2250738585072014e-308
    return d


def exp(x):
    return nearest(mpmath.exp, x)


def log(x):
    return nearest(mpmath.log, x)


def log10(x):
    return nearest(mpmath.log10, x)

INTRO = (
    "\nVELNOR - Compute Megatons E per weapon required to boil and\n"
    "vaporize an asteroid of specific diameter, using a two-weapon\n"
    "shock-wave pincher. Each bomb uses 1/2 of the asteroid\n"
    "vaporization energy 2E for an asteroid composed of iron pyrites.\n"
    "The bombs are to be mounted firmly in the surface. The program\n"
    "also gives the total stone asteroid catastrophic fragmentation energy\n"
    "for shattering a stone asteroid to bits. For irregular\n"
    "asteroids of volume V cubic meters, use d = 2*[(3V/4pi)**(1/3)].\n"
    "Note that the gravitational binding energy of the asteroid\n"
    "has been added to the total bomb energy and so escape velocity\n"
    "has been added to the Fujiwara-Tsukamoto ejectae velocity.\n"
    "Typical icy comet nucleus width < 10 km. Add binding energy for comets.\n"
    " Asteroid impact energy based on 11.2 km/sec < v < 40 km/sec\n"
    " SAMPLE ASTEROIDS                         FLOATING-POINT DIAMETER\n"
    "   Near-Earth 433 Eros                     d =  40000.0 meters\n"
    "   Chicxulub Dinosoar Extinction Asteroid  d =   7000.0 meters\n"
    "   Ceres  - Largest Asteroid -             d = 380000.0 meters\n"
    "   Juno                                    d = 100000.0 meters\n"
    "   Geographos                              d =   1500.0 meters\n"
    "   Hermes - Small Asteroid -               d =    300.0 meters\n"
    "   Apollo                                  d =    500.0 meters\n"
    "   Achilles                                d =  28000.0 meters\n"
    "Output file: velnor.txt.\n"
)
PROMPT = " Enter floating-point object diameter in meters: "
MENU1 = "ENTER 0 TO EXIT, 1 TO REPEAT, 2 FOR REACTANT MASS & SHUTTLE LOADS: "
MENU2 = "ENTER 0 TO EXIT, 1 TO RESTART, 3 FOR H+LITHIUM-6: "
MENU3 = "ENTER 0 TO EXIT, 1 TO RESTART: "
EXIT = "\nEXIT, Output report file velnor.txt.\n"
HEADING = "ASTEROID DIAMETER,     MASS,         MEGATONAGE/PINCHER-BOMB\n"


def cuberoot(x):
    start, ending = 0.0, x
    mid = (ending + start) / 2.0
    for _ in range(299):
        if mid * mid * mid > x:
            ending = mid
            mid = (start + ending) / 2.0
        elif mid * mid * mid < x:
            start = mid
            mid = (start + ending) / 2.0
    return mid


def rootp75(x):
    y = math.sqrt(math.sqrt(x))
    return y * y * y


class Printed:
    """Lines printed with their %-conversions: the text, and every value in
    the order printed."""

    def __init__(self):
        self.text = ""
        self.values = []

    def add(self, conversions, *values):
        self.text += conversions % values
        self.values += values


def quantities(d):
    """Every quantity of the model for one diameter, by name."""
    pi0, rho_ice, rho_pyrite = 3.141592653589793, 917.0, 5000.0
    rhoe, rearth, shape = 2600.0, 637800.0, 0.5
    q = {"d": d, "rhoe": rhoe}
    rad = d / 2.0
    q["diam"] = 2.0 * rad / 1000.0
    volume = 4.0 * pi0 / 3.0 * rad * rad * rad
    mass = q["mass"] = rho_pyrite * volume
    vescape = math.sqrt(1.334e-10 * mass / rad)
    ebind = q["ebind"] = 4.002e-11 * mass * mass / rad / 4.184e15
    fuji = 500000000.0
    efrag = mass * 1000.0 * fuji / 4.184e22
    vejectf = rootp75(fuji) * 3.2e-7 + vescape
    q["rockthresh"] = mass * 1000.0 * 8000000.0 / 4.184e22
    q["rocktolarge"] = mass * 1000.0 * 500000.0 / 4.184e22
    icemass = q["icemass"] = volume * rho_ice
    q["icefrag"] = icemass * 1000.0 * 300000.0 / 4.184e22
    q["icesilfrag"] = 5.0 * q["icefrag"]
    q["ebindcomet"] = 4.002e-11 * icemass * icemass / rad / 4.184e15
    vap = mass / 3076000000.0
    megv = vap / 2.0
    vm = rootp75(4.184e19)
    vejectv = rootp75(vap / mass) * (3.2e-7 * vm) + vescape
    melt = mass / 5145000000.0
    megm = melt / 2.0
    vejectm = rootp75(melt / mass) * (3.2e-7 * vm) + vescape
    q["vejectv"], q["vejectm"], q["vejectf"] = 3.6 * vejectv, 3.6 * vejectm, 3.6 * vejectf
    q["evap"] = ebind / 2.0 + megv
    q["emelt"] = ebind / 2.0 + megm
    q["megv"] = 2.0 * megv + ebind
    q["megm"] = 2.0 * megm + ebind
    q["megvdoubled"], q["megmdoubled"] = 2.0 * q["megv"], 2.0 * q["megm"]
    q["efrag"] = efrag + ebind
    q["rhop"] = pi0 / 6.0 * rhoe
    for key, v in (("min", 11200.0), ("max", 40000.0)):
        e = 0.5 * mass * v * v / 4189000000.0
        r = cuberoot(e) * 5.7
        h = exp(log(1 / 1.9) * log10(r)) * (r * 0.4332)
        vol = 3.14159 * r * r * h * shape
        dmass = vol * rhoe
        w = dmass / (12.56636 * rearth * rearth * q["rhop"])
        e = e / 1000000.0
        richter = log(e * 24000000000.0) * 0.3012048
        q.update({"e" + key: e, "richter" + key: richter, "r" + key: r / 1000.0, "h" + key: h / 1000.0,
                  "dmass" + key: dmass, "w" + key: w})
    # The crust notes: the whole range of depths below the crust's, or the
    # fast impact's alone.
    for crust in (5.0, 35.0):
        q["deeper%g" % crust] = q["hmin"] > crust
        q["fast_deeper%g" % crust] = q["hmax"] > crust and q["hmin"] < crust
    q["energies"] = (q["megv"], q["megm"], q["efrag"], q["rockthresh"], q["rocktolarge"], q["icefrag"], ebind)
    for name, k in (("dt", 12.39), ("hli", 29.23)):
        tons = [2.0 * e * k * 2.205 / 2000.0 for e in q["energies"]]
        q[name] = [(t, t / 27.5) for t in tons]
    return q


def evaluation(d):
    """Both blocks printed for one diameter, and the energies of the tables."""
    q = quantities(d)
    p = Printed()
    p.add("D = %3.3f km, M = %e Kg, Evap = %e MT.[iron pyrite]\n", q["diam"], q["mass"], q["evap"])
    p.add(" Icy CometMass = %e Kg     Emelt = %e MT.[iron]\n", q["icemass"], q["emelt"])
    p.add(" Asteroid Vaporization Energy + Ebind_grav   = %e MT.[pyrite]\n", q["megvdoubled"])
    p.add("   [Asteroid ejectae velocity about %e Km/hr.]\n", q["vejectv"])
    p.add(" Asteroid Melting Point Energy + Ebind_grav  = %e MT.[iron]\n", q["megmdoubled"])
    p.add("   [Asteroid ejectae velocity about %e Km/hr.]\n", q["vejectm"])
    p.add(" Asteroid Fragmentation Energy + Ebind_grav  = %e MT.[stone]\n", q["efrag"])
    p.add("   [Asteroid ejectae velocity about %e Km/hr.]\n", q["vejectf"])
    p.add(" Asteroid Rock Shattering Threshold  E = %e MegaTons\n", q["rockthresh"])
    p.add(" Asteroid Rock Break to a Few Pieces E = %e MegaTons\n", q["rocktolarge"])
    p.add(" Comet Ice Fragmentation Threshold   E = %e MegaTons\n", q["icefrag"])
    p.add("  Ice-Silicate Fragmentation Threshold = %e MegaTons\n", q["icesilfrag"])
    labels = (("e", "Asteroid Impact Energy   < %e in MegaTons."), ("richter", "Impact Richter Magnitude < %e"),
              ("r", "Asteroid Crater Radius   < %e in Km."), ("h", "Asteroid Crater Depth    < %e in Km."),
              ("dmass", "Ejected Crater Mass      < %e in Kg."), ("w", "Earth Dust Carpet        < %e meters."))
    for key, label in labels:
        p.add(" %e < " + label + "\n", q[key + "min"], q[key + "max"])
    p.add(" Densities:EarthCrust= %e, DustCarpet= %e, Kg/m**3.\n", q["rhoe"], q["rhop"])
    p.add(" Asteroid Ebind_grav = %e MT, for comet = %e MT.\n", q["ebind"], q["ebindcomet"])
    if q["deeper5"]:
        p.add(" Minimum crater depth > minimum Earth Crust Depth of 5 Km.\n")
    if q["fast_deeper5"]:
        p.add(" Maximum crater depth > minimum Earth Crust Depth of 5 Km.\n")
    if q["deeper35"]:
        p.add(" Minimum crater depth > Earth Crust Depth of 35 Km.\n")
    if q["fast_deeper35"]:
        p.add(" Maximum crater depth > Earth Crust Depth of 35 Km.\n")
    return p, q["energies"]


ROWS = ("Vaporization megatonage + Ebinding = %e MT.\n",
        "Melting megatonage + Ebinding      = %e MT.\n",
        "Fragmentation megatonage + Ebinding = %e MT.\n",
        "Rock shattering threshold megatonage = %e MT.\n",
        "Rock to Few large pieces megatonage = %e MT.\n",
        "Icy comet fragmentation threshold  = %e MT.\n",
        "Asteroid Graviational Binding Energy = %e MT.\n")


def table(energies, heading, k):
    p = Printed()
    p.add(heading)
    for text, e in zip(ROWS, energies):
        tons = 2.0 * e * k * 2.205 / 2000.0
        p.add(text, e)
        p.add("               Weight of reactants = %e tons.\n", tons)
        p.add("               Space Shuttle loads = %e loads.\n", tons / 27.5)
    return p


DT = "\n DEUTERIUM-TRITIUM REACTANT MASSES AND SHUTTLE LOAD REQUIREMENTS\n\n"
HLI = "\n HYDROGEN-LITHIUM-6 REACTANT MASSES AND SHUTTLE LOAD REQUIREMENTS\n\n"


def session(cycles):
    """cycles: (diameter, answers) pairs, where the answers follow the menu
    from the first prompt; the last cycle's answers end the run."""
    out = ""
    for d, answers in cycles:
        blocks, energies = evaluation(d)
        out += INTRO + PROMPT + "Entered %f\n\n" % d + HEADING + blocks.text + MENU1
        answers = list(answers)
        sw = answers.pop(0)
        if sw == 2:
            out += table(energies, DT, 12.39).text + MENU2
            sw = answers.pop(0)
        if sw == 3:
            out += table(energies, HLI, 29.23).text + MENU3
            sw = answers.pop(0)
    return out + EXIT


SAMPLES = (40000.0, 7000.0, 380000.0, 100000.0, 1500.0, 300.0, 500.0, 28000.0)
SESSIONS = {
    # 7000, 2, 3, 0: both tables for the Chicxulub asteroid.
    "chicxulub": session([(7000.0, [2, 3, 0])]),
    # Every sample asteroid of the introduction in one run, answering 1 to
    # repeat, then both tables for the last; covers every crust note.
    "samples": session([(d, [1]) for d in SAMPLES[:-1]] + [(SAMPLES[-1], [2, 3, 0])]),
    # A fraction of a metre: cuberoot works below 1 ton; then the third
    # table at once from the first prompt.
    "pebble": session([(0.5, [3, 0])]),
    # Depth ranges across the 5 km and then the 35 km crust.
    "crust": session([(10000.0, [1]), (200000.0, [0])]),
    # Bodies so large that 299 bisection passes leave the crater's cube root
    # short of converging, so the pass count shows in the radius, depth,
    # ejected mass and dust: at 1e41 m in the seventh digit, at 1e45 m by a
    # factor of five.  Then both tables.
    "giant": session([(1e41, [1]), (1e45, [2, 3, 0])]),
}


def figures(diameters):
    """Every figure both blocks and both tables print, as exact hexadecimal
    doubles, one diameter to a line and the diameter first: the program must
    match these bit for bit, which shows a change even where it moves no
    printed digit."""
    out = ""
    for d in diameters:
        blocks, energies = evaluation(d)
        values = blocks.values + table(energies, DT, 12.39).values + table(energies, HLI, 29.23).values
        out += " ".join(v.hex() for v in [d] + values) + "\n"
    return out


# Every column of velnor-table, in its order, and its value among the
# quantities: the figures velnor prints, and those it does not.
ENERGY_NAMES = ("vaporization", "melting", "fragmentation", "rock_shattering", "rock_few_pieces",
                "comet_ice_fragmentation", "binding")
COLUMNS = [
    ("diameter_m", "d"), ("diameter_km", "diam"), ("mass_kg", "mass"), ("vaporization_per_charge_mt", "evap"),
    ("comet_mass_kg", "icemass"), ("melting_per_charge_mt", "emelt"), ("vaporization_doubled_mt", "megvdoubled"),
    ("vaporization_ejecta_kmh", "vejectv"), ("melting_doubled_mt", "megmdoubled"),
    ("melting_ejecta_kmh", "vejectm"), ("fragmentation_mt", "efrag"), ("fragmentation_ejecta_kmh", "vejectf"),
    ("rock_shattering_mt", "rockthresh"), ("rock_few_pieces_mt", "rocktolarge"),
    ("comet_ice_fragmentation_mt", "icefrag"), ("ice_silicate_fragmentation_mt", "icesilfrag"),
    ("impact_energy_min_mt", "emin"), ("impact_energy_max_mt", "emax"),
    ("richter_magnitude_min", "richtermin"), ("richter_magnitude_max", "richtermax"),
    ("crater_radius_min_km", "rmin"), ("crater_radius_max_km", "rmax"),
    ("crater_depth_min_km", "hmin"), ("crater_depth_max_km", "hmax"),
    ("ejected_mass_min_kg", "dmassmin"), ("ejected_mass_max_kg", "dmassmax"),
    ("dust_layer_min_m", "wmin"), ("dust_layer_max_m", "wmax"),
    ("crust_density_kg_m3", "rhoe"), ("dust_density_kg_m3", "rhop"),
    ("binding_mt", "ebind"), ("comet_binding_mt", "ebindcomet"),
    ("note_min_depth_over_5km", "deeper5"), ("note_max_depth_over_5km", "fast_deeper5"),
    ("note_min_depth_over_35km", "deeper35"), ("note_max_depth_over_35km", "fast_deeper35"),
    ("vaporization_total_mt", "megv"), ("melting_total_mt", "megm"),
] + [("%s_%s_%s" % (prefix, energy, part), (table, k, i))
     for prefix, table in (("dt", "dt"), ("hli6", "hli"))
     for k, energy in enumerate(ENERGY_NAMES)
     for i, part in enumerate(("tons", "loads"))]


def rows(diameters):
    """A whole row for each diameter, every column in velnor-table's order,
    named on the first line: each number as an exact hexadecimal double, a
    note as 0 or 1.  The row source must match it bit for bit, column by
    column, whether velnor prints the figure or not."""
    out = " ".join(name for name, _ in COLUMNS) + "\n"
    for d in diameters:
        q = quantities(d)
        cells = []
        for _, key in COLUMNS:
            v = q[key[0]][key[1]][key[2]] if isinstance(key, tuple) else q[key]
            cells.append(str(int(v)) if isinstance(v, bool) else v.hex())
        out += " ".join(cells) + "\n"
    return out


# The sample bodies, those of the transcripts, a sweep over 52 decades, and
# diameters whose crater depth or Richter magnitude comes out other bits
# where exp, log and log10 are glibc's rather than correctly rounded.
FIGURE_DIAMETERS = SAMPLES + (0.5, 0.3, 10000.0, 200000.0, 1e41, 1e45) + tuple(
    1.2345 * 10.0 ** (-2 + 52 * i / 24) for i in range(25)) + (
    0.0193816488406348, 0.023714751908559633, 0.011768107914840151, 1.6317648693058966, 75845.59765594793)
OUTPUTS = dict([(name + ".txt", text) for name, text in SESSIONS.items()] +
               [("figures.hex", figures(FIGURE_DIAMETERS)), ("rows.hex", rows(FIGURE_DIAMETERS))])


def main(argv):
    check = argv[1:2] == ["--check"]
    folder = argv[-1]
    bad = 0
    for name, text in OUTPUTS.items():
        path = "%s/%s" % (folder, name)
        if check:
            with open(path, "rb") as f:
                if f.read() != text.encode():
                    print("differs from the independent computation: " + path)
                    bad = 1
        else:
            with open(path, "wb") as f:
                f.write(text.encode())
    return bad


if __name__ == "__main__":
    sys.exit(main(sys.argv))
