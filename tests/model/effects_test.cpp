// The published regional-effects model (model/effects) against the paper
// and against an independent computation: every figure, regime, note and
// damage level of a spread of scenarios against effects_independent.py's
// (mpmath at 50 digits, sharing no code with the model); the paper's worked
// examples, Table 6 and Table 4, to the digits the document gives; each
// damage threshold on both sides; each input the model refuses; and the
// edges of each range, where an input decides the regime exactly.
#include "model/effects.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "effects_fields.hpp"
#include "model/effects_damage.hpp"

namespace {

using namespace velnor::effects;
using velnor::effects::test::level_fields;
using velnor::effects::test::number_fields;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// One scenario of tests/model/data/effects.txt and what the independent
// computation finds for it.
struct Case {
    std::string name;
    Scenario scenario;
    std::map<std::string, std::string> regimes;
    std::set<std::string> notes;
    std::map<std::string, int> levels;
    std::map<std::string, double> numbers;
};

Target target_named(const std::string& t) {
    if (t == "sedimentary")
        return Target::sedimentary;
    if (t == "crystalline")
        return Target::crystalline;
    EXPECT_EQ(t, "water");
    return Target::water;
}

bool is_level(const std::string& k) {
    for (const auto& f : level_fields)
        if (f.name == k)
            return true;
    return false;
}

std::vector<Case> read_cases() {
    std::ifstream in(VELNOR_EFFECTS_DATA);
    EXPECT_TRUE(in) << VELNOR_EFFECTS_DATA;
    std::vector<Case> cases;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string k;
        words >> k;
        if (k == "scenario") {
            Case c;
            Scenario& s = c.scenario;
            std::string target;
            words >> s.diameter >> s.density >> s.speed >> s.angle >> target >> s.water_depth >> s.distance;
            s.target = target_named(target);
            c.name = line.substr(line.find('#') + 2);
            cases.push_back(c);
            continue;
        }
        Case& c = cases.back();
        std::string v;
        if (k == "entry" || k == "crater" || k == "seismic" || k == "blast") {
            words >> c.regimes[k];
        } else if (k == "notes") {
            while (words >> v)
                if (v != "-")
                    c.notes.insert(v);
        } else if (is_level(k)) {
            words >> c.levels[k];
        } else {
            words >> v;
            c.numbers[k] = std::strtod(v.c_str(), nullptr);
        }
    }
    return cases;
}

std::map<std::string, std::string> regimes_of(const Effects& e) {
    return {{"entry", std::string(key(e.entry))},
            {"crater", std::string(key(e.crater))},
            {"seismic", std::string(key(e.seismic))},
            {"blast", std::string(key(e.blast))}};
}

std::set<std::string> notes_of(const Effects& e) {
    std::set<std::string> out;
    for (std::size_t i = 0; i < static_cast<std::size_t>(Note::count); ++i)
        if (e.has(static_cast<Note>(i)))
            out.insert(std::string(note_keys[i]));
    return out;
}

// The largest relative error allowed against the 50-digit values: the
// model's steps each round, its exp, log and trigonometric functions to
// half an ulp, and an exponential amplifies its argument's error (Eq. 55's
// e^(-beta r1), Eq. 17's): far below any digit a reader sees.
constexpr double tolerance = 1e-13;

double relative_error(double got, double want) {
    if (want == 0.0)
        return got == 0.0 ? 0.0 : inf;
    return std::fabs(got - want) / std::fabs(want);
}

TEST(Effects, EveryFigureAgainstTheIndependentComputation) {
    const std::vector<Case> cases = read_cases();
    ASSERT_GT(cases.size(), 70u);
    std::map<std::string_view, double> worst;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Effects e = evaluate(c.scenario);
        ASSERT_EQ(e.refusal, Refusal::none);
        EXPECT_EQ(regimes_of(e), c.regimes);
        EXPECT_EQ(notes_of(e), c.notes);
        for (const auto& f : level_fields) {
            const auto it = c.levels.find(std::string(f.name));
            EXPECT_EQ(e.*f.field, it == c.levels.end() ? no_level : it->second) << f.name;
        }
        for (const auto& f : number_fields) {
            const double got = e.*f.field;
            const auto it = c.numbers.find(std::string(f.name));
            if (it == c.numbers.end()) {
                EXPECT_TRUE(std::isnan(got)) << f.name << " = " << got << ", where the model gives none";
                continue;
            }
            const double err = relative_error(got, it->second);
            EXPECT_LE(err, tolerance) << f.name << " = " << got << ", not " << it->second;
            worst[f.name] = std::max(worst[f.name], err);
        }
    }
    // Every figure is a number somewhere in the spread.
    for (const auto& f : number_fields)
        EXPECT_TRUE(worst.count(f.name)) << f.name << " is a number in no scenario";
    double largest = 0.0;
    std::string_view where;
    for (const auto& [name, err] : worst)
        if (err > largest) {
            largest = err;
            where = name;
        }
    std::cout << "largest relative error " << largest << " (" << where << ")\n";
}

// The spread reaches every regime of every stage and every note, both ways.
TEST(Effects, TheSpreadReachesEveryRegimeAndNote) {
    const std::vector<Case> cases = read_cases();
    std::set<std::string> seen;
    std::map<std::string, int> notes;
    for (const Case& c : cases) {
        for (const auto& [stage, regime] : c.regimes)
            seen.insert(stage + " " + regime);
        for (const auto& n : c.notes)
            ++notes[n];
    }
    // Every regime but none (an airburst has no crater or shaking: none
    // there is a regime too).
    const auto expect_seen = [&](const std::string& stage, const auto& keys, std::size_t first) {
        for (std::size_t i = first; i < std::size(keys); ++i)
            EXPECT_TRUE(seen.count(stage + " " + std::string(keys[i]))) << stage << " " << keys[i];
    };
    expect_seen("entry", entry_keys, 1);
    expect_seen("crater", crater_keys, 0);
    expect_seen("seismic", seismic_keys, 0);
    expect_seen("blast", blast_keys, 1);
    for (const auto k : note_keys) {
        EXPECT_GT(notes[std::string(k)], 0) << k;
        EXPECT_LT(notes[std::string(k)], static_cast<int>(cases.size())) << k;
    }
}

// within_print(x, "1.329e16"): x rounded to the digits printed is what is
// printed (within half a unit of its last digit).
bool within_print(double x, const std::string& printed) {
    const std::size_t e = printed.find('e');
    const std::string mantissa = printed.substr(0, e);
    const std::size_t point = mantissa.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    const int exponent = e == std::string::npos ? 0 : std::atoi(printed.c_str() + e + 1);
    const double unit = std::pow(10.0, exponent - decimals);
    return std::fabs(x - std::strtod(printed.c_str(), nullptr)) <= unit * (0.5 + 1e-9);
}

// The paper's Table 6 (p. 834): three impacts at 20 km/s, 45 degrees, seen
// from 200 km.  Each entry in the paper's unit: the model's figure times
// unit; "from the equations" to the digits the document gives, and the
// paper's printed value within 5 %.  Case 3's ejecta thickness,
// overpressure and wind depart from the paper's own equations (its 77 bar
// is what Eq. 54 gives for half the energy, its 2220 m/s follows from the
// 77 bar by Eq. 59, its 137 m would need a transient crater 4 % wider than
// its own 186 km final crater): the model follows the equations, and those
// three are held to the equations only (the paper's value NaN).
TEST(Effects, PaperTableSix) {
    const Scenario scenarios[] = {
        {40.0, 8000.0, 20000.0, 45.0, Target::sedimentary, 0.0, 200000.0},
        {1750.0, 2700.0, 20000.0, 45.0, Target::crystalline, 0.0, 200000.0},
        {18000.0, 2700.0, 20000.0, 45.0, Target::crystalline, 0.0, 200000.0},
    };
    const struct {
        int scenario;
        double Effects::*field;
        double unit;
        double paper;
        const char* equations;
    } rows[] = {
        {0, &Effects::impact_energy, 1.0, 1.3e16, "1.329e16"},
        {0, &Effects::speed_lost, 100.0, 50.0, "50.2"},
        {0, &Effects::final_diameter, 1e-3, 1.2, "1.176"},
        {0, &Effects::magnitude, 1.0, 4.9, "4.933"},
        {0, &Effects::overpressure, 1e-5, 0.004, "0.004078"},
        {0, &Effects::wind_speed, 1.0, 0.96, "0.9597"},
        {1, &Effects::impact_energy, 1.0, 1.5e21, "1.515e21"},
        {1, &Effects::final_diameter, 1e-3, 23.7, "23.79"},
        {1, &Effects::fireball_radius, 1e-3, 23.0, "22.97"},
        {1, &Effects::radiation_time, 1.0, 1.2, "1.149"},
        {1, &Effects::exposure, 1e-6, 14.8, "14.95"},
        {1, &Effects::irradiation_duration, 1.0, 300.0, "298.5"},
        {1, &Effects::magnitude, 1.0, 8.3, "8.321"},
        {1, &Effects::ejecta_arrival, 1.0, 206.0, "205.6"},
        {1, &Effects::overpressure, 1e-5, 0.80, "0.8012"},
        {1, &Effects::wind_speed, 1.0, 145.0, "145.4"},
        {2, &Effects::impact_energy, 1.0, 1.65e24, "1.649e24"},
        {2, &Effects::final_diameter, 1e-3, 186.0, "185.6"},
        {2, &Effects::fireball_radius, 1e-3, 236.0, "236.3"},
        {2, &Effects::magnitude, 1.0, 10.4, "10.36"},
        {2, &Effects::effective_magnitude, 1.0, nan, "8.23"},
        {2, &Effects::ejecta_arrival, 1.0, 206.0, "205.6"},
        {2, &Effects::ejecta_thickness, 1.0, nan, "117.3"},
        {2, &Effects::overpressure, 1e-5, nan, "131.3"},
        {2, &Effects::wind_speed, 1.0, nan, "2904"},
    };
    Effects e[3];
    for (int i = 0; i < 3; ++i)
        e[i] = evaluate(scenarios[i]);
    for (const auto& r : rows) {
        const double x = e[r.scenario].*r.field * r.unit;
        EXPECT_TRUE(within_print(x, r.equations)) << "case " << r.scenario + 1 << ": " << x << ", not " << r.equations;
        if (!std::isnan(r.paper)) {
            EXPECT_NEAR(x / r.paper, 1.0, 0.05) << "case " << r.scenario + 1 << ": " << x;
        }
    }
    // The regimes the table names, and what its notes say: the iron body
    // breaks up near 16.7 km and its cloud strikes the ground at about 9.96
    // km/s, too slow for a fireball; the 1.75 km body's fireball is partly
    // below the horizon (h = 3.1 km, f = 0.827: 18.1 MJ/m^2 unobstructed);
    // Mercalli X-XI from the 18 km body.
    EXPECT_EQ(e[0].entry, Entry::ground);
    EXPECT_EQ(e[0].crater, CraterKind::simple);
    EXPECT_TRUE(within_print(e[0].breakup_altitude, "1.67e4"));
    EXPECT_TRUE(within_print(e[0].impact_speed, "9.96e3"));
    EXPECT_TRUE(e[0].has(Note::no_fireball));
    EXPECT_EQ(e[1].crater, CraterKind::complex);
    EXPECT_TRUE(within_print(e[1].horizon_height, "3.1e3"));
    EXPECT_TRUE(within_print(e[1].visible_fraction, "0.827"));
    EXPECT_TRUE(within_print(e[1].unobstructed_exposure * 1e-6, "18.1"));
    EXPECT_EQ(e[2].crater, CraterKind::complex);
    EXPECT_EQ(level_key(mercalli_scale, e[2].mercalli), "X-XI");
    EXPECT_TRUE(e[2].has(Note::inside_fireball));
    // The checks the text allows: R_f = 13.1 L0 at 20 km/s and 2700 kg/m^3;
    // Eq. 48's rim height is Eq. 47's deposit at the rim (0.07 against
    // 8/112).
    EXPECT_TRUE(within_print(e[1].fireball_radius / 1750.0, "13.1"));
    Scenario at_rim = scenarios[0];
    at_rim.distance = e[0].final_diameter / 2.0 * (1.0 + 1e-12);
    EXPECT_NEAR(evaluate(at_rim).ejecta_thickness / e[0].rim_height, 8.0 / 112.0 / 0.07, 1e-9);
}

// The paper's Table 4 (p. 831): a 1 kt surface burst's overpressure at
// eleven distances, from Eq. 54 to the digits the document gives, and the
// measured values within 0.5 % (1.5 % at 1160 m), as the paper says Eq. 54
// fits them.  Any crater-forming impact, seen from the 1-kt distance times
// its blast's E_kt^(1/3), gives them.
TEST(Effects, PaperTableFour) {
    Scenario s{1750.0, 2700.0, 20000.0, 45.0, Target::crystalline, 0.0, 1000.0};
    const double scale = evaluate(s).blast_scale;
    const struct {
        double kt_distance;
        const char* equation_kpa;
        double measured_kpa;
        double fit;
    } rows[] = {
        {126, "425.8", 426, 0.005},  {133, "378.8", 379, 0.005},  {149, "296.7", 297, 0.005},
        {155, "272.7", 273, 0.005},  {229, "120.6", 121, 0.005},  {251, "100.1", 100, 0.005},
        {389, "42.60", 42.6, 0.005}, {411, "38.45", 38.5, 0.005}, {502, "26.75", 26.8, 0.005},
        {549, "22.86", 22.9, 0.005}, {1160, "7.01", 6.9, 0.016},
    };
    for (const auto& r : rows) {
        s.distance = r.kt_distance * scale;
        const double kpa = evaluate(s).overpressure / 1000.0;
        EXPECT_TRUE(within_print(kpa, r.equation_kpa)) << r.kt_distance << " m: " << kpa;
        EXPECT_NEAR(kpa / r.measured_kpa, 1.0, r.fit) << r.kt_distance << " m";
    }
    // The model's own table of the damage by pressure pairs each with its
    // 1-kt distance.
    ASSERT_EQ(std::size(overpressure_kt_distances), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(overpressure_kt_distances[i], rows[std::size(rows) - 1 - i].kt_distance);
}

// Each damage threshold as the document gives it, on both sides: the level
// just below it and at it, or for the wind's and the disruption's "beyond"
// (u > 40 m/s; V_tc/V_E > 0.5), at it and just above it.  Table 1's
// exposures scale by E_Mt^(1/6).
TEST(Effects, EachDamageThresholdOnBothSides) {
    const auto beyond = [](const Scale& s) { return &s == &wind_scale || &s == &disruption_scale; };
    const struct {
        const Scale& scale;
        double value;
        double factor;
        int below;
        const char* reached;
    } rows[] = {
        {ignition_scale, 0.25, 1e6, 0, "deciduous_trees"},
        {ignition_scale, 0.33, 1e6, 1, "newspaper"},
        {ignition_scale, 0.38, 1e6, 2, "grass"},
        {ignition_scale, 0.67, 1e6, 3, "plywood"},
        {ignition_scale, 1.0, 1e6, 4, "clothing"},
        {ignition_scale, 0.67, 1e6 * 3.7, 3, "plywood"},
        {burn_scale, 0.13, 1e6, 0, "first_degree"},
        {burn_scale, 0.25, 1e6, 1, "second_degree"},
        {burn_scale, 0.42, 1e6, 2, "third_degree"},
        {burn_scale, 0.42, 1e6 * 0.25, 2, "third_degree"},
        {mercalli_scale, 1.0, 1.0, 0, "I"},
        {mercalli_scale, 2.0, 1.0, 1, "I-II"},
        {mercalli_scale, 3.0, 1.0, 2, "III-IV"},
        {mercalli_scale, 4.0, 1.0, 3, "IV-V"},
        {mercalli_scale, 5.0, 1.0, 4, "VI-VII"},
        {mercalli_scale, 6.0, 1.0, 5, "VII-VIII"},
        {mercalli_scale, 7.0, 1.0, 6, "IX-X"},
        {mercalli_scale, 8.0, 1.0, 7, "X-XI"},
        {mercalli_scale, 9.0, 1.0, 8, "XII"},
        {overpressure_scale, 6900.0, 1.0, 0, "windows_shatter"},
        {overpressure_scale, 22900.0, 1.0, 1, "wood_frame_partitions_down"},
        {overpressure_scale, 26800.0, 1.0, 2, "wood_frame_collapse"},
        {overpressure_scale, 38500.0, 1.0, 3, "wall_bearing_cracks"},
        {overpressure_scale, 42600.0, 1.0, 4, "wall_bearing_collapse"},
        {overpressure_scale, 100000.0, 1.0, 5, "truss_bridges_distorted"},
        {overpressure_scale, 121000.0, 1.0, 6, "truss_bridges_collapse"},
        {overpressure_scale, 273000.0, 1.0, 7, "steel_frame_distorted"},
        {overpressure_scale, 297000.0, 1.0, 8, "vehicles_overturned"},
        {overpressure_scale, 379000.0, 1.0, 9, "girder_bridges_collapse"},
        {overpressure_scale, 426000.0, 1.0, 10, "vehicles_displaced"},
        {wind_scale, 40.0, 1.0, 0, "trees_30_percent"},
        {wind_scale, 62.0, 1.0, 1, "trees_90_percent"},
        {orbit_scale, 1e-3, 1.0, 0, "noticeable"},
        {orbit_scale, 1e-2, 1.0, 1, "substantial"},
        {orbit_scale, 1e-1, 1.0, 2, "total"},
        {rotation_scale, 1e-2, 1.0, 0, "noticeable"},
        {rotation_scale, 1e-1, 1.0, 1, "substantial"},
        {rotation_scale, 1.0, 1.0, 2, "total"},
        {disruption_scale, 0.1, 1.0, 0, "strongly_disturbed"},
        {disruption_scale, 0.5, 1.0, 1, "disrupted"},
    };
    for (const auto& r : rows) {
        const double at = r.value * r.factor;
        const double under = beyond(r.scale) ? at : std::nextafter(at, -inf);
        const double over = beyond(r.scale) ? std::nextafter(at, inf) : at;
        EXPECT_EQ(level(r.scale, under, r.factor), r.below) << r.reached;
        const int reached = level(r.scale, over, r.factor);
        EXPECT_EQ(reached, r.below + 1) << r.reached;
        EXPECT_EQ(level_key(r.scale, reached), r.reached);
    }
    // Below the least threshold, the scale's none; no level for NaN.
    EXPECT_EQ(level_key(mercalli_scale, level(mercalli_scale, -3.0)), "none");
    EXPECT_EQ(level(overpressure_scale, nan), no_level);
    EXPECT_EQ(level_key(overpressure_scale, no_level), "");
    // Each scale's thresholds in rising order, as the levels count them.
    for (const Scale* s : {&ignition_scale, &burn_scale, &mercalli_scale, &overpressure_scale, &wind_scale,
                           &orbit_scale, &rotation_scale, &disruption_scale})
        for (std::size_t i = 1; i < s->thresholds.size(); ++i)
            EXPECT_LT(s->thresholds[i - 1].value, s->thresholds[i].value) << s->none_key;
}

// Every input out of the model's range, one at a time: refused, naming it,
// with no figure and no level; the ends of each range taken, with no figure
// infinite.
TEST(Effects, RefusesEachInputOutOfRange) {
    const Scenario good{100.0, 3000.0, 20000.0, 45.0, Target::crystalline, 0.0, 10000.0};
    const double antipode = 3.141592653589793 * 6371000.0;
    const struct {
        double Scenario::*input;
        double value;
        Refusal refusal;
    } rows[] = {
        {&Scenario::diameter, 0.0, Refusal::diameter},
        {&Scenario::diameter, -1.0, Refusal::diameter},
        {&Scenario::diameter, std::nextafter(1e-6, 0.0), Refusal::diameter},
        {&Scenario::diameter, std::nextafter(2.0 * 6371000.0, inf), Refusal::diameter},
        {&Scenario::diameter, inf, Refusal::diameter},
        {&Scenario::diameter, nan, Refusal::diameter},
        {&Scenario::density, 0.0, Refusal::density},
        {&Scenario::density, 1.0, Refusal::density},
        {&Scenario::density, std::nextafter(1e5, inf), Refusal::density},
        {&Scenario::density, nan, Refusal::density},
        {&Scenario::speed, 10999.999, Refusal::speed},
        {&Scenario::speed, 72000.001, Refusal::speed},
        {&Scenario::speed, nan, Refusal::speed},
        {&Scenario::angle, 0.0, Refusal::angle},
        {&Scenario::angle, std::nextafter(1e-6, 0.0), Refusal::angle},
        {&Scenario::angle, std::nextafter(90.0, inf), Refusal::angle},
        {&Scenario::angle, nan, Refusal::angle},
        {&Scenario::distance, 0.0, Refusal::distance},
        {&Scenario::distance, std::nextafter(1.0, 0.0), Refusal::distance},
        {&Scenario::distance, std::nextafter(antipode, inf), Refusal::distance},
        {&Scenario::distance, nan, Refusal::distance},
        {&Scenario::diameter, 2.0 * 6371000.0, Refusal::none},
        {&Scenario::diameter, 1e-6, Refusal::none},
        {&Scenario::density, std::nextafter(1.0, inf), Refusal::none},
        {&Scenario::density, 1e5, Refusal::none},
        {&Scenario::speed, 11000.0, Refusal::none},
        {&Scenario::speed, 72000.0, Refusal::none},
        {&Scenario::angle, 90.0, Refusal::none},
        {&Scenario::angle, 1e-6, Refusal::none},
        {&Scenario::distance, 1.0, Refusal::none},
        {&Scenario::distance, antipode, Refusal::none},
        {&Scenario::water_depth, -1.0, Refusal::none}, // ignored on rock
    };
    for (const auto& r : rows) {
        Scenario s = good;
        s.*r.input = r.value;
        const Effects e = evaluate(s);
        EXPECT_EQ(e.refusal, r.refusal) << key(r.refusal) << " " << r.value;
        if (r.refusal == Refusal::none) {
            // At each end of each range every figure is a number or NaN,
            // never an infinity.
            for (const auto& f : number_fields)
                EXPECT_FALSE(std::isinf(e.*f.field)) << f.name << " at " << r.value;
            continue;
        }
        EXPECT_EQ(e.entry, Entry::none);
        EXPECT_EQ(e.notes, 0u);
        for (const auto& f : number_fields)
            EXPECT_TRUE(std::isnan(e.*f.field)) << f.name;
        for (const auto& f : level_fields)
            EXPECT_EQ(e.*f.field, no_level) << f.name;
    }
    for (const double depth : {-1.0, nan, inf}) {
        Scenario s = good;
        s.target = Target::water;
        s.water_depth = depth;
        EXPECT_EQ(evaluate(s).refusal, Refusal::water_depth) << depth;
    }
}

// Across the whole of each range, its ends and far beyond the paper's
// bodies (a micrometre to the Earth's size, densities from the air's to
// 1e5 kg/m^3, grazing angles, oceans of any depth, a metre to the
// antipode): every
// figure a finite number, or NaN because its stage does not apply (the
// model's own NaN, not one an operation made), and every level -1 exactly
// where its figure is NaN.
TEST(Effects, EveryFigureFiniteOrAbsentAcrossTheRanges) {
    std::mt19937_64 g(35);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const auto decades = [&](double low, double high) { return std::pow(10.0, low + (high - low) * u(g)); };
    const Target targets[] = {Target::sedimentary, Target::crystalline, Target::water};
    const std::uint64_t absent_bits = std::bit_cast<std::uint64_t>(absent);
    for (int i = 0; i < 20000; ++i) {
        Scenario s;
        s.diameter = std::min(decades(-6.0, 7.1), 2.0 * 6371000.0);
        s.density = std::min(std::nextafter(1.0, inf) * decades(0.0, 5.0), 1e5);
        s.speed = 11000.0 + 61000.0 * u(g);
        s.angle = std::min(decades(-6.0, 1.96), 90.0);
        s.target = targets[i % 3];
        s.water_depth = decades(-3.0, 10.0);
        s.distance = std::min(decades(0.0, 7.31), 3.141592653589793 * 6371000.0);
        const Effects e = evaluate(s);
        ASSERT_EQ(e.refusal, Refusal::none);
        for (const auto& f : number_fields) {
            const double x = e.*f.field;
            ASSERT_TRUE(std::isfinite(x) || std::bit_cast<std::uint64_t>(x) == absent_bits)
                << f.name << " = " << x << " for " << s.diameter << " m, " << s.density << " kg/m^3, " << s.angle
                << " degrees, " << s.water_depth << " m of water, at " << s.distance << " m";
        }
        const std::pair<int, double> levels[] = {{e.ignition, e.exposure},
                                                 {e.burn, e.exposure},
                                                 {e.mercalli, e.effective_magnitude},
                                                 {e.blast_damage, e.overpressure},
                                                 {e.wind_damage, e.wind_speed},
                                                 {e.orbit_change, e.momentum_ratio},
                                                 {e.rotation_change, e.angular_momentum_ratio},
                                                 {e.disruption, e.volume_ratio}};
        for (const auto& [level, figure] : levels)
            ASSERT_EQ(level == no_level, std::isnan(figure)) << i;
    }
}

// Where an input decides a switch exactly: the entry model below 1 km; the
// seismic branches from 60 and from 700 km; the fireball from 15 km/s and
// Eq. 30's 12 km/s (bodies of 1 km strike at v0); melt's 15 degrees; Eq. 9's
// fit from 1000 to 8000 kg/m^3.
TEST(Effects, EachEdgeAnInputDecides) {
    const Scenario base{1000.0, 3000.0, 20000.0, 45.0, Target::crystalline, 0.0, 100000.0};
    const auto with = [&](double Scenario::*input, double value) {
        Scenario s = base;
        s.*input = value;
        return evaluate(s);
    };
    EXPECT_EQ(with(&Scenario::diameter, 1000.0).entry, Entry::not_slowed);
    EXPECT_NE(with(&Scenario::diameter, std::nextafter(1000.0, 0.0)).entry, Entry::not_slowed);
    EXPECT_EQ(with(&Scenario::distance, std::nextafter(60000.0, 0.0)).seismic, SeismicBranch::near);
    EXPECT_EQ(with(&Scenario::distance, 60000.0).seismic, SeismicBranch::regional);
    EXPECT_EQ(with(&Scenario::distance, std::nextafter(700000.0, 0.0)).seismic, SeismicBranch::regional);
    EXPECT_EQ(with(&Scenario::distance, 700000.0).seismic, SeismicBranch::far);
    EXPECT_FALSE(with(&Scenario::speed, 15000.0).has(Note::no_fireball));
    EXPECT_TRUE(with(&Scenario::speed, std::nextafter(15000.0, 0.0)).has(Note::no_fireball));
    EXPECT_TRUE(std::isnan(with(&Scenario::speed, std::nextafter(15000.0, 0.0)).fireball_radius));
    EXPECT_FALSE(with(&Scenario::speed, 12000.0).has(Note::slow_melt));
    EXPECT_TRUE(with(&Scenario::speed, std::nextafter(12000.0, 0.0)).has(Note::slow_melt));
    EXPECT_FALSE(with(&Scenario::angle, 15.0).has(Note::oblique_melt));
    EXPECT_TRUE(with(&Scenario::angle, std::nextafter(15.0, 0.0)).has(Note::oblique_melt));
    for (const double density : {1000.0, 8000.0})
        EXPECT_FALSE(with(&Scenario::density, density).has(Note::strength_fit)) << density;
    EXPECT_TRUE(with(&Scenario::density, std::nextafter(1000.0, 0.0)).has(Note::strength_fit));
    EXPECT_TRUE(with(&Scenario::density, std::nextafter(8000.0, inf)).has(Note::strength_fit));
    // A vertical impact turns nothing: its angular momentum is 0.
    EXPECT_EQ(with(&Scenario::angle, 90.0).angular_momentum_ratio, 0.0);
}

// velnor's body by default: the pyrite sphere at 11.2 and 40 km/s, 45
// degrees onto crystalline rock, the same figures as the scenario written
// out; the slow impact too slow for a fireball, the fast one not.
TEST(Effects, VelnorsBodyAtVelnorsSpeeds) {
    const SpeedRange r = at_velnor_speeds(velnor_scenario(7000.0, 100000.0));
    const Scenario slow{7000.0, 5000.0, 11200.0, 45.0, Target::crystalline, 0.0, 100000.0};
    Scenario fast = slow;
    fast.speed = 40000.0;
    for (const auto& [got, scenario] : {std::pair{r.slow, slow}, std::pair{r.fast, fast}}) {
        const Effects want = evaluate(scenario);
        for (const auto& f : number_fields) {
            const double a = got.*f.field;
            const double b = want.*f.field;
            EXPECT_TRUE(a == b || (std::isnan(a) && std::isnan(b))) << f.name;
        }
        EXPECT_EQ(got.notes, want.notes);
    }
    EXPECT_TRUE(r.slow.has(Note::no_fireball));
    EXPECT_FALSE(r.fast.has(Note::no_fireball));
    EXPECT_GT(r.fast.magnitude, r.slow.magnitude);
}

} // namespace
