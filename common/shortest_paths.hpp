// The two ways the shortest conversion finds a double's digits, each by
// itself, for the tests that hold the fast one to the other.  A build of
// common/shortest.cpp with VELNOR_SHORTEST_PATHS defined has them; the
// programs' build has not.
#pragma once

#include <cstdint>

namespace velnor {

// 17 digits, trailing zeros included, and the exponent of the last.
struct ShortestDecimal {
    std::uint64_t digits;
    int exponent;
};

// What one product made of a double: its decimal (decided, or made on whole
// numbers where Z is whole), or why it could not tell.
enum class ShortestPath { decided, whole, cut, equal, tie };

// For a normal double that is not a power of two: the decimal from one
// product, filled in for decided and whole.
ShortestPath shortest_from_one_product(double v, ShortestDecimal& d);

// For a finite double other than zero: the decimal by the Schubfach method.
ShortestDecimal shortest_by_schubfach(double v);

} // namespace velnor
