// What velnor assumes of the machine it is built for, in one place: every
// figure is an IEEE 754 double, rounded to 64 bits at each operation, and the
// conversions multiply 64-bit integers into 128 bits.  A platform where these
// fail does not build, rather than print other digits.
#pragma once

#include <cfloat>
#include <limits>

static_assert(std::numeric_limits<double>::is_iec559, "IEEE 754 doubles");
static_assert(std::numeric_limits<double>::digits == 53, "doubles of 53 bits");

// Every sum and product is rounded once, to double: none is kept wider, as
// x87 registers would keep them, so the printed figures are compared to the
// last digit on every platform.
static_assert(FLT_EVAL_METHOD == 0, "doubles must be evaluated in double precision (SSE2, not x87)");

namespace velnor {

// The 128-bit products of two 64-bit integers (an extension of g++ and
// clang++ alike, emscripten's included).
__extension__ using u128 = unsigned __int128;

} // namespace velnor
