#!/usr/bin/env python3
"""An independent computation of the published regional-effects model
(Collins, Melosh and Marcus 2005), for the tests of model/effects: every
equation written out again from the paper's text, in mpmath at 50 digits,
sharing no code with the program.  Where the program takes a closed form
or a rearrangement, this takes the other way: Eq. 17's integral by
quadrature (not Eqs. 19 and 20), 1 - cos(Delta) as written, Eqs. 49-51 as
printed; at 50 digits their cancellations cost nothing.

It writes tests/model/data/effects.txt: for each scenario of a spread
(the paper's worked examples, every regime of each stage on both sides,
the edges of each range) every figure to 17 digits, each stage's regime,
the notes that hold and the damage levels; model/effects_test.cpp holds the
program to them.  Each decision the model makes (a regime, a note, a level)
must lie clear of its threshold by 1e-9 of it here, so that the program's
rounding cannot decide it otherwise; a scenario on an edge stops it.
Before it writes, it holds itself to the paper's Table 6 and Table 4 as
the document gives them ("from the equations").

    effects_independent.py              print the file
    effects_independent.py --check FILE exit 1 unless FILE holds exactly that
"""
import sys

import mpmath
from mpmath import mp, mpf

mp.dps = 50

PI = mpmath.pi
G = mpf("9.81")
RE = mpf(6371000)
MT = mpf("4.18e15")
KT = mpf("4.18e12")
RHO0 = mpf(1)
H = mpf(8000)
CD = mpf(2)
FP = mpf(7)
ROCK = {"sedimentary": mpf(2500), "crystalline": mpf(2750), "water": mpf(2700)}
# Below half the least double a value is 0 in doubles; the least normal one.
UNDERFLOW = mpf(2) ** -1075
LEAST_NORMAL = mpf(2) ** -1022


class Edge(Exception):
    pass


class Model:
    """One scenario's figures, regimes, notes and levels."""

    def __init__(self, name, diameter, density, speed, angle, target, depth, distance):
        self.name = name
        self.inputs = (diameter, density, speed, angle, target, depth, distance)
        self.v = {}
        self.regime = {}
        self.notes = set()
        self.levels = {}

    # A decision a < b (or a <= b) that the program must take the same way.
    def below(self, what, a, b, strict=True):
        a, b = mpf(a), mpf(b)
        scale = max(abs(a), abs(b))
        if scale != 0 and abs(a - b) <= scale * mpf("1e-9"):
            raise Edge(f"{self.name}: {what} lies on its threshold ({mpmath.nstr(a, 12)} against {mpmath.nstr(b, 12)})")
        return a < b if strict else a <= b

    def level(self, name, x, thresholds, factor=1, beyond=False):
        n = 0
        for t in thresholds:
            at = mpf(t) * factor
            if not self.below(f"{name} at {t}", at, x, strict=beyond):
                break
            n += 1
        self.levels[name] = n


def power(x, y):
    return mpf(x) ** mpf(y)


def quad(f, a, b):
    return mpmath.quad(f, [a, b])


def evaluate(m):
    L0, rho, v0, deg, target, depth, r = (mpf(x) if not isinstance(x, str) else x for x in m.inputs)
    v = m.v
    th = deg * PI / 180
    v["mass"] = PI / 6 * rho * L0**3
    v["angle_radians"] = th
    v["sin_angle"] = mpmath.sinpi(deg / 180)
    v["cos_angle"] = mpmath.cospi(deg / 180)
    v["target_density"] = ROCK[target]
    D = r / RE
    v["epicentral_angle"] = D
    v["half_angle_sin"] = mpmath.sin(D / 2)
    v["versine"] = 1 - mpmath.cos(D)
    if rho < 1000 or rho > 8000:
        m.notes.add("strength_fit")

    # Stage 1.
    E = PI / 12 * rho * L0**3 * v0**2
    v["energy"] = E
    v["energy_mt"] = E / MT
    v["recurrence"] = 109 * power(E / MT, "0.78")
    v["local_recurrence"] = 2 * v["recurrence"] / (1 - mpmath.cos(D))

    # Stage 2.
    mass = v["mass"]
    sin_t = v["sin_angle"]

    def intact_speed(rho_air):
        return v0 * mpmath.exp(-3 * rho_air * CD * H / (4 * rho * L0 * sin_t))

    if L0 >= 1000:
        m.regime["entry"] = "not_slowed"
        vi = v0
    else:
        Y = power(10, mpf("2.107") + mpf("0.0624") * mpmath.sqrt(rho))
        v["strength"] = Y
        If = mpf("4.07") * CD * H * Y / (rho * L0 * v0**2 * sin_t)
        v["breakup_parameter"] = If
        zs = None
        if m.below("breakup parameter against 1", If, 1):
            zs = -H * (mpmath.log(Y / (RHO0 * v0**2)) + mpf("1.308") - mpf("0.314") * If - mpf("1.303") * mpmath.sqrt(1 - If))
        if zs is None or not m.below("breakup altitude against 0", 0, zs):
            m.regime["entry"] = "intact" if zs is None else "intact_below_ground"
            vi = intact_speed(RHO0)
        else:
            v["breakup_altitude"] = zs
            rs = RHO0 * mpmath.exp(-zs / H)
            v["breakup_air_density"] = rs
            vs = intact_speed(rs)
            v["breakup_speed"] = vs
            l = L0 * sin_t * mpmath.sqrt(rho / (CD * rs))
            v["dispersion_length"] = l

            def width(z):
                return L0 * mpmath.sqrt(1 + (2 * H / l) ** 2 * (mpmath.exp((zs - z) / (2 * H)) - 1) ** 2)

            def integrand(z):
                return mpmath.exp((zs - z) / H) * width(z) ** 2

            zb = zs - 2 * H * mpmath.log(1 + l / (2 * H) * mpmath.sqrt(FP**2 - 1))
            factor = mpf(3) / 4 * CD * rs / (rho * L0**3 * sin_t)
            if m.below("burst altitude against 0", 0, zb):
                m.regime["entry"] = "airburst"
                v["airburst_altitude"] = zb
                # The cloud's width has reached f_p L0 there (Eq. 15).
                assert abs(width(zb) / (FP * L0) - 1) < mpf("1e-40")
                integral = quad(integrand, zb, zs)
                v["drag_integral"] = integral
                vb = vs * mpmath.exp(-factor * integral)
                v["airburst_speed"] = vb
                v["airburst_energy"] = mass * vb**2 / 2
                vi = None
            else:
                m.regime["entry"] = "ground"
                v["swarm_diameter"] = width(0)
                integral = quad(integrand, 0, zs)
                v["drag_integral"] = integral
                vi = vs * mpmath.exp(-factor * integral)
    airburst = m.regime["entry"] == "airburst"
    if airburst:
        v["energy_lost"] = E - v["airburst_energy"]
        v["speed_lost"] = (v0 - v["airburst_speed"]) / v0
    else:
        v["impact_speed"] = vi
        Ei = mass * vi**2 / 2
        v["impact_energy"] = Ei
        v["impact_energy_mt"] = Ei / MT
        v["energy_lost"] = E - Ei
        v["speed_lost"] = (v0 - vi) / v0

    # Stage 8, the momentum at the impact speed or at the burst, and a
    # crater's volume against the Earth's.
    def global_stage():
        speed = v["airburst_speed"] if "airburst_speed" in v else vi
        v["momentum_ratio"] = mass * speed / (mpf("5.83e24") * 29780)
        v["angular_momentum_ratio"] = mass * speed * RE * v["cos_angle"] / mpf("5.86e33")
        m.level("orbit_change", v["momentum_ratio"], ["1e-3", "1e-2", "1e-1"])
        m.level("rotation_change", v["angular_momentum_ratio"], ["1e-2", "1e-1", "1"])
        if "transient_volume" in v:
            v["volume_ratio"] = v["transient_volume"] / (4 * PI * RE**3 / 3)
            m.level("disruption", v["volume_ratio"], ["0.1", "0.5"], beyond=True)

    # Less than a joule left at the ground or the burst: the body is
    # stopped, with only its entry and global figures.
    left = v["airburst_energy"] if airburst else Ei
    if m.below("the energy left against a joule", left, 1):
        m.regime["entry"] = "stopped"
        global_stage()
        return m

    def transient(constant, rho_t, speed):
        return constant * (rho / rho_t) ** (mpf(1) / 3) * L0 ** mpf("0.78") * speed ** mpf("0.44") * G ** mpf("-0.22") * sin_t ** (mpf(1) / 3)

    if not airburst:
        # Stage 2b.
        if target == "water":
            v["water_cavity_diameter"] = transient(mpf("1.365"), mpf(1000), vi)
            L = v["swarm_diameter"] if m.regime["entry"] == "ground" else L0
            vsf = vi * mpmath.exp(-3 * 1000 * mpf("0.877") * depth / (2 * rho * L * sin_t))
            v["seafloor_speed"] = vsf
            v["seafloor_energy"] = mass * vsf**2 / 2
            vr, Er = vsf, v["seafloor_energy"]
        else:
            vr, Er = vi, Ei
        v["rock_speed"] = vr
        v["rock_energy"] = Er
        # Less than a joule at the sea floor: no crater, shaking or ejecta.
        reaches_rock = not m.below("the energy at the sea floor against a joule", Er, 1)
        if not reaches_rock:
            m.notes.add("stopped_in_water")

    if not airburst and reaches_rock:
        # Stage 3.
        Dtc = transient(mpf("1.161"), ROCK[target], vr)
        v["transient_diameter"] = Dtc
        dtc = Dtc / (2 * mpmath.sqrt(2))
        v["transient_depth"] = dtc
        v["transient_volume"] = PI * Dtc**3 / (16 * mpmath.sqrt(2))
        if m.below("transient crater against 2.56 km", 2560, Dtc):
            m.regime["crater"] = "complex"
            Dfr = mpf("1.17") * (Dtc / 1000) ** mpf("1.13") / mpf("3.2") ** mpf("0.13") * 1000
            v["final_diameter"] = Dfr
            v["final_depth"] = mpf("0.4") * (Dfr / 1000) ** mpf("0.3") * 1000
        else:
            m.regime["crater"] = "simple"
            Dfr = mpf("1.25") * Dtc
            v["final_diameter"] = Dfr
            hfr = mpf("0.07") * Dtc**4 / Dfr**3
            v["rim_height"] = hfr
            Vbr = mpf("0.032") * Dfr**3
            v["breccia_volume"] = Vbr
            tbr = mpf("2.8") * Vbr * (dtc + hfr) / (dtc * Dfr**2)
            v["breccia_thickness"] = tbr
            v["final_depth"] = dtc + hfr - tbr
        Vm = mpf("8.9e-12") * Er * sin_t
        v["melt_volume"] = Vm
        v["melt_thickness"] = 4 * Vm / (PI * Dtc**2)
        if m.below("final crater against 200 m", Dfr, 200):
            m.notes.add("small_crater")
        if m.below("transient crater against 1500 km", mpf("1.5e6"), Dtc):
            m.notes.add("melt_province")
        if m.below("rock speed against 12 km/s", vr, 12000):
            m.notes.add("slow_melt")
        if deg < 15:
            m.notes.add("oblique_melt")

    if not airburst:
        # Stage 4.
        Rf = None
        if m.below("impact speed against 15 km/s", vi, 15000):
            m.notes.add("no_fireball")
        else:
            Rf = mpf("0.002") * Ei ** (mpf(1) / 3)
            v["fireball_radius"] = Rf
            v["radiation_time"] = Rf / vi
            Phi = mpf("3e-3") * Ei / (2 * PI * r**2)
            v["unobstructed_exposure"] = Phi
            v["irradiation_duration"] = mpf("3e-3") * Ei / (2 * PI * Rf**2 * mpf("5.67e-8") * mpf(3000) ** 4)
            h = (1 - mpmath.cos(D)) * RE
            v["horizon_height"] = h
            if not m.below("horizon against the fireball's radius", h, Rf):
                f = mpf(0)
                m.notes.add("below_horizon")
            else:
                delta = mpmath.acos(h / Rf)
                f = 2 / PI * (delta - h / Rf * mpmath.sin(delta))
            v["visible_fraction"] = f
            v["exposure"] = f * Phi
            scale = (Ei / MT) ** (mpf(1) / 6)
            v["threshold_factor"] = scale
            m.level("ignition", f * Phi, ["0.25", "0.33", "0.38", "0.67", "1.0"], scale * 10**6)
            m.level("burn", f * Phi, ["0.13", "0.25", "0.42"], scale * 10**6)
            if m.below("distance against the fireball's radius", r, Rf):
                m.notes.add("inside_fireball")

    if not airburst and reaches_rock:
        # Stage 5.
        M = mpf("0.67") * mpmath.log10(Er) - mpf("5.87")
        v["magnitude"] = M
        rkm = r / 1000
        if m.below("distance against 60 km", rkm, 60):
            m.regime["seismic"] = "near"
            Me = M - mpf("0.0238") * rkm
        elif m.below("distance against 700 km", rkm, 700):
            m.regime["seismic"] = "regional"
            Me = M - mpf("0.0048") * rkm - mpf("1.1644")
        else:
            m.regime["seismic"] = "far"
            Me = M - mpf("1.66") * mpmath.log10(D) - mpf("6.399")
        v["effective_magnitude"] = Me
        v["seismic_arrival"] = r / 5000
        m.level("mercalli", Me, range(1, 10))

        # Stage 6.
        if not m.below("distance against the rim", Dfr / 2, r):
            m.notes.add("inside_rim")
        else:
            v["ejecta_thickness"] = Dtc**4 / (112 * r**3)
            dc = 2400 * (Dfr / 1000 / 2) ** mpf("-1.62")
            v["fragment_size"] = dc * (Dfr / 1000 / (2 * rkm)) ** mpf("2.65")
            if m.below("distance against two crater radii", r, Dfr):
                m.notes.add("near_fragments")
            t2 = mpmath.tan(D / 2)
            ve2 = 2 * G * RE * t2 / (1 + t2)
            v["launch_speed"] = mpmath.sqrt(ve2)
            x = ve2 / (G * RE)
            v["orbit_ratio"] = x
            if m.below("ballistic range", 1, x):
                m.notes.add("beyond_ballistic_range")
            else:
                e2 = ((x - 1) ** 2 + 1) / 2
                e = -mpmath.sqrt(e2)
                v["eccentricity"] = e
                a = ve2 / (2 * G * (1 - e2))
                v["semi_major_axis"] = a
                Te = 2 * a ** mpf("1.5") / mpmath.sqrt(G * RE**2) * (
                    2 * mpmath.atan(mpmath.sqrt((1 - e) / (1 + e)) * mpmath.tan(D / 4))
                    - e * mpmath.sqrt(1 - e2) * mpmath.sin(D / 2) / (1 + e * mpmath.cos(D / 2)))
                v["ejecta_arrival"] = Te
                if m.below("arrival against an hour", 3600, Te):
                    m.notes.add("vapour_fallout")
            if m.below("energy against 200 Mt", Ei / MT, 200) and (Rf is None or m.below("fireball's radius", Rf, r)):
                m.notes.add("air_stops_ejecta")

    # Stage 7.
    Eb = v["airburst_energy"] if airburst else v["impact_energy"]
    v["blast_energy"] = Eb
    Ekt = Eb / KT
    v["blast_energy_kt"] = Ekt
    s = Ekt ** (mpf(1) / 3)
    v["blast_scale"] = s
    r1 = r / s
    v["scaled_distance"] = r1

    def surface(rx):
        return 75000 * rx / (4 * r1) * (1 + 3 * (rx / r1) ** mpf("1.3"))

    if not airburst:
        m.regime["blast"] = "surface"
        p = surface(290)
    else:
        z1 = v["airburst_altitude"] / s
        v["scaled_altitude"] = z1
        rm1 = None
        if m.below("burst altitude against 550 m", z1, 550):
            rm1 = 550 * z1 / (mpf("1.2") * (550 - z1))
            v["mach_distance"] = rm1
        if rm1 is not None and not m.below("Mach region", r1, rm1):
            m.regime["blast"] = "mach_reflection"
            p = surface(289 + mpf("0.65") * z1)
        else:
            m.regime["blast"] = "regular_reflection"
            p = mpf("3.14e11") * z1 ** mpf("-2.6") * mpmath.exp(-mpf("34.87") * z1 ** mpf("-1.73") * r1)
    v["overpressure"] = p
    P0, c0 = mpf(100000), mpf(330)
    u = 5 * p / (7 * P0) * c0 / mpmath.sqrt(1 + 6 * p / (7 * P0))
    v["wind_speed"] = u
    v["sound_level"] = 20 * mpmath.log10(p)
    v["blast_arrival"] = r / c0
    m.level("blast_damage", p, [6900, 22900, 26800, 38500, 42600, 100000, 121000, 273000, 297000, 379000, 426000])
    m.level("wind_damage", u, [40, 62], beyond=True)
    if m.below("blast energy against 1e4 Mt", 10**4, Eb / MT):
        m.notes.add("blast_beyond_fit")

    global_stage()
    return m


# The scenarios: diameter m, density kg/m^3, speed m/s, angle degrees,
# target, water depth m, distance m.
KM = 1000
WORKED = [
    ("table 6: 40 m iron", 40, 8000, 20000, 45, "sedimentary", 0, 200 * KM),
    ("table 6: 1.75 km stony", 1750, 2700, 20000, 45, "crystalline", 0, 200 * KM),
    ("table 6: 18 km stony", 18000, 2700, 20000, 45, "crystalline", 0, 200 * KM),
]
CHOSEN = [
    # Each regime of entry: airbursts (with and without a Mach region, inside
    # and beyond it), a cloud at the ground, intact, intact below ground, not
    # slowed.
    ("tunguska-like airburst, far", 60, 3000, 20000, 45, "crystalline", 0, 30 * KM),
    ("airburst inside the Mach region's start", 60, 3000, 20000, 45, "crystalline", 0, 3 * KM),
    ("high airburst without a Mach region", 20, 1500, 30000, 30, "crystalline", 0, 5 * KM),
    ("airburst over water", 50, 2500, 25000, 60, "water", 2000, 100 * KM),
    ("small stony cloud at the ground", 150, 3000, 17000, 45, "crystalline", 0, 10 * KM),
    ("iron intact", 2, 8000, 11500, 80, "sedimentary", 0, 2 * KM),
    ("iron below ground by eq 11", 3.287, 8000, 11000, 90, "crystalline", 0, 15 * KM),
    ("velnor's body, slow", 7000, 5000, 11200, 45, "crystalline", 0, 100 * KM),
    ("velnor's body, fast", 7000, 5000, 40000, 45, "crystalline", 0, 100 * KM),
    ("velnor's pebble, fast", 300, 5000, 40000, 45, "crystalline", 0, 100 * KM),
    # The crater on both sides of simple/complex, small, a melt province.
    ("simple crater near the switch", 160, 3000, 20000, 45, "crystalline", 0, 20 * KM),
    ("complex crater near the switch", 180, 3000, 20000, 45, "crystalline", 0, 20 * KM),
    ("crater under 200 m", 3, 8000, 11000, 90, "sedimentary", 0, 1 * KM),
    ("melt province", 300 * KM, 3000, 30000, 60, "crystalline", 0, 10000 * KM),
    ("oblique slow melt", 2000, 2700, 11000, 10, "sedimentary", 0, 500 * KM),
    # The fireball: below the horizon, inside it, above 15 km/s at the edge.
    ("fireball below the horizon", 1200, 2700, 20000, 45, "crystalline", 0, 1000 * KM),
    ("inside the fireball", 5000, 2700, 25000, 45, "crystalline", 0, 50 * KM),
    ("just above 15 km/s", 1500, 2700, 15100, 45, "crystalline", 0, 100 * KM),
    # Seismic branches about 60 and 700 km, and far.
    ("59 km", 1000, 2700, 20000, 45, "crystalline", 0, 59 * KM),
    ("61 km", 1000, 2700, 20000, 45, "crystalline", 0, 61 * KM),
    ("699 km", 1000, 2700, 20000, 45, "crystalline", 0, 699 * KM),
    ("701 km", 1000, 2700, 20000, 45, "crystalline", 0, 701 * KM),
    # Ejecta: inside the rim, within two radii, beyond the ballistic range,
    # vapour fallout, the antipode.
    ("inside the rim", 2000, 2700, 20000, 45, "crystalline", 0, 5 * KM),
    ("within two crater radii", 2000, 2700, 20000, 45, "crystalline", 0, 20 * KM),
    ("beyond the ballistic range", 10 * KM, 3000, 30000, 45, "crystalline", 0, 12000 * KM),
    ("vapour fallout", 10 * KM, 3000, 30000, 45, "crystalline", 0, 9900 * KM),
    # (The antipode as the program bounds the distance: pi R_E in doubles.)
    ("the antipode", 10 * KM, 3000, 30000, 90, "crystalline", 0, 3.141592653589793 * 6371000.0),
    # The blast beyond 1e4 Mt; global effects at their largest.
    ("blast beyond the fit", 3000, 3000, 30000, 45, "crystalline", 0, 3000 * KM),
    ("a planet-sized body", 2000 * KM, 3000, 72000, 5, "sedimentary", 0, 3000 * KM),
    # Water layers: shallow, deep; density outside Eq. 9's fit.
    ("shallow water", 400, 3000, 20000, 45, "water", 50, 50 * KM),
    ("deep water", 400, 3000, 20000, 45, "water", 4000, 50 * KM),
    ("deep water, cloud at the ground", 150, 3000, 17000, 45, "water", 3000, 10 * KM),
    ("comet below the fit", 1000, 600, 60000, 30, "water", 5000, 800 * KM),
    ("iron beyond the fit", 2000, 9000, 20000, 45, "sedimentary", 0, 1500 * KM),
    ("nearby, 100 m", 500, 3000, 20000, 45, "crystalline", 0, 100),
    # Bodies with no energy left: a pebble the air stops, an iron the water does.
    ("pebble stopped in the air", 0.004, 5000, 11200, 45, "crystalline", 0, 10 * KM),
    ("iron stopped in deep water", 0.5, 8000, 20000, 45, "water", 2000, 10 * KM),
]


def spread():
    """A fixed pseudo-random spread over the ranges: diameters 1 m to 100
    km, densities 1000 to 8000, speeds 11 to 72 km/s, angles 5 to 90,
    each target, distances 10 m to 20,000 km."""
    out = []
    seed = 7
    targets = ["sedimentary", "crystalline", "water"]

    def uniform():
        nonlocal seed
        seed = (seed * 6364136223846793005 + 1442695040888963407) % 2**64
        return (seed >> 11) / 2**53

    while len(out) < 40:
        d = float(f"{10 ** (5 * uniform()):.4g}")
        rho = float(round(1000 + 7000 * uniform()))
        v = float(round(11000 + 61000 * uniform()))
        ang = float(round(5 + 85 * uniform()))
        t = targets[int(3 * uniform())]
        depth = float(round(5000 * uniform())) if t == "water" else 0.0
        r = float(f"{10 ** (1 + 5.3 * uniform()):.4g}")
        case = (f"spread {len(out) + 1}", d, rho, v, ang, t, depth, r)
        try:
            evaluate(Model(*case))
        except Edge:
            continue
        out.append(case)
    return out


def number(x):
    """x to 17 digits; 0 where a double rounds it to 0.  A figure in the
    subnormals, where a double holds fewer digits, stops the run."""
    if x is None:
        return "nan"
    if abs(x) < UNDERFLOW:
        return "0"
    if abs(x) < LEAST_NORMAL:
        raise Edge(f"a figure in the subnormals: {x}")
    return mpmath.nstr(x, 17, min_fixed=1, max_fixed=0, strip_zeros=False)


def case_lines(m):
    d, rho, v, ang, t, depth, r = m.inputs
    out = [f"scenario {float(d)!r} {float(rho)!r} {float(v)!r} {float(ang)!r} {t} {float(depth)!r} {float(r)!r}  # {m.name}"]
    for k in ("entry", "crater", "seismic", "blast"):
        out.append(f"{k} {m.regime.get(k, 'none')}")
    out.append("notes " + (" ".join(sorted(m.notes)) or "-"))
    for k in sorted(m.levels):
        out.append(f"{k} {m.levels[k]}")
    for k in sorted(m.v):
        out.append(f"{k} {number(m.v[k])}")
    return out


def within_print(got, printed):
    """Whether got, rounded to the digits printed, is printed: within half a
    unit of its last digit."""
    mantissa, _, exponent = printed.partition("e")
    decimals = len(mantissa.partition(".")[2])
    unit = mpf(10) ** (int(exponent or 0) - decimals)
    return abs(got - mpf(printed)) <= unit / 2


def check_worked_examples():
    """The document's Table 6 "from the equations" (in SI units: Pa, not
    bar) and the speed, height and fraction its notes give; and Table 4's
    eleven pressures by Eq. 54, kPa."""
    rows = [
        [("impact_energy", "1.329e16"), ("speed_lost", "0.502"), ("final_diameter", "1176"),
         ("magnitude", "4.933"), ("overpressure", "407.8"), ("wind_speed", "0.9597"),
         ("breakup_altitude", "1.67e4"), ("impact_speed", "9.96e3")],
        [("impact_energy", "1.515e21"), ("final_diameter", "2.379e4"), ("fireball_radius", "2.297e4"),
         ("radiation_time", "1.149"), ("exposure", "1.495e7"), ("irradiation_duration", "298.5"),
         ("magnitude", "8.321"), ("ejecta_arrival", "205.6"), ("overpressure", "8.012e4"),
         ("wind_speed", "145.4"), ("horizon_height", "3.1e3"), ("visible_fraction", "0.827")],
        [("impact_energy", "1.649e24"), ("final_diameter", "1.856e5"), ("fireball_radius", "2.363e5"),
         ("magnitude", "10.36"), ("effective_magnitude", "8.23"), ("ejecta_arrival", "205.6"),
         ("ejecta_thickness", "117.3"), ("overpressure", "1.313e7"), ("wind_speed", "2904")],
    ]
    for (name, *inputs), row in zip(WORKED, rows):
        m = evaluate(Model(name, *inputs))
        for key, printed in row:
            assert within_print(m.v[key], printed), (name, key, m.v[key], printed)
    assert evaluate(Model(*WORKED[2])).levels["mercalli"] == 8  # X-XI
    table4 = [(126, "425.8"), (133, "378.8"), (149, "296.7"), (155, "272.7"), (229, "120.6"), (251, "100.1"),
              (389, "42.60"), (411, "38.45"), (502, "26.75"), (549, "22.86"), (1160, "7.01")]
    for r1, kpa in table4:
        p = 75000 * 290 / (4 * mpf(r1)) * (1 + 3 * (290 / mpf(r1)) ** mpf("1.3"))
        assert within_print(p / 1000, kpa), (r1, p)


def lines():
    check_worked_examples()
    out = ["# Generated by tests/model/effects_independent.py; do not edit.",
           "# scenario: diameter m, density kg/m^3, speed m/s, angle degrees, target, water depth m, distance m;",
           "# then each regime, the notes, the levels and every figure (nan where absent), until the next."]
    for case in WORKED + CHOSEN + spread():
        out += [""] + case_lines(evaluate(Model(*case)))
    return out


def main():
    text = "\n".join(lines()) + "\n"
    if sys.argv[1:2] == ["--check"]:
        with open(sys.argv[2], encoding="ascii") as f:
            if f.read() != text:
                print(f"{sys.argv[2]} differs from what {sys.argv[0]} writes", file=sys.stderr)
                return 1
        return 0
    if len(sys.argv) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    sys.stdout.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
