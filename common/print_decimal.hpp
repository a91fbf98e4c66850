// A double printed exactly, as printf's "%.pf" and "%.pe" print it: the
// digits of its exact binary value, correctly rounded.  Done here rather than
// by the C++ library so that every build, WebAssembly included, gives the
// same digits.
#pragma once

namespace velnor {

// The most digits after the point that fixed() and scientific() take.
constexpr int most_decimals = 64;

// "%.pf" of v: the exact binary value rounded to p decimals, a tie to an
// even last digit; "-" for a negative value and for -0; "inf", "-inf",
// "nan" and "-nan" as they are.  At most 1 + 309 + 1 + p bytes.  Returns the
// end.
char* fixed(char* out, double v, int p);

// "%.pe" of v: p + 1 significant digits, rounded as fixed() rounds, then
// 'e', a sign and at least two exponent digits.  Returns the end.
char* scientific(char* out, double v, int p);

} // namespace velnor
