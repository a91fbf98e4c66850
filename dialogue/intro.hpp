// The introduction that opens every cycle.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velnor {

inline constexpr std::string_view introduction[] = {
    "\nVELNOR - Compute Megatons E per weapon required to boil and\n",
    "vaporize an asteroid of specific diameter, using a two-weapon\n",
    "shock-wave pincher. Each bomb uses 1/2 of the asteroid\n",
    "vaporization energy 2E for an asteroid composed of iron pyrites.\n",
    "The bombs are to be mounted firmly in the surface. The program\n",
    "also gives the total stone asteroid catastrophic fragmentation energy\n",
    "for shattering a stone asteroid to bits. For irregular\n",
    "asteroids of volume V cubic meters, use d = 2*[(3V/4pi)**(1/3)].\n",
    "Note that the gravitational binding energy of the asteroid\n",
    "has been added to the total bomb energy and so escape velocity\n",
    "has been added to the Fujiwara-Tsukamoto ejectae velocity.\n",
    "Typical icy comet nucleus width < 10 km. Add binding energy for comets.\n",
    " Asteroid impact energy based on 11.2 km/sec < v < 40 km/sec\n",
    " SAMPLE ASTEROIDS                         FLOATING-POINT DIAMETER\n",
    "   Near-Earth 433 Eros                     d =  40000.0 meters\n",
    "   Chicxulub Dinosoar Extinction Asteroid  d =   7000.0 meters\n",
    "   Ceres  - Largest Asteroid -             d = 380000.0 meters\n",
    "   Juno                                    d = 100000.0 meters\n",
    "   Geographos                              d =   1500.0 meters\n",
    "   Hermes - Small Asteroid -               d =    300.0 meters\n",
    "   Apollo                                  d =    500.0 meters\n",
    "   Achilles                                d =  28000.0 meters\n",
    "Output file: velnor.txt.\n",
};

// A sample asteroid of the introduction: its name and diameter word.
struct Sample {
    std::string name;
    std::string word;
};

// Whether a line of the introduction is one of its sample asteroids.
bool sample_line(std::string_view line);

// The introduction's sample asteroids, in its order, read from its lines.
std::vector<Sample> samples();

} // namespace velnor
