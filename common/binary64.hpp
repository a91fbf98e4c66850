// A double as IEEE 754 stores it (binary64): its bits and back, the decimal
// exponent of a power of two, and the powers of ten that the conversions
// scale by, each written once.  Pure computation without I/O, so that the
// conversions, velnor's exp and log, and the model all include it.
#pragma once

#include <cstdint>
#include <cstring>

#include "common/platform.hpp"

namespace velnor {

// A double's bits and back, as std::bit_cast would give them (emscripten's
// C++ library has no bit_cast).
inline std::uint64_t bits_of(double v) {
    std::uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}
inline double double_of(std::uint64_t b) {
    double v = 0.0;
    std::memcpy(&v, &b, sizeof v);
    return v;
}

// The lowest bit of the exponent field: the integer bit that a normal
// double's significand leaves out.
constexpr std::uint64_t hidden_bit = std::uint64_t{1} << 52;

// A double's sign written at out, which moves past it; then, for an
// infinity or a NaN, its name as printf and std::to_chars both spell it:
// the end of what was written, or null for a finite double.
inline char* put_sign_and_non_finite(char*& out, std::uint64_t bits) {
    if (bits >> 63 != 0)
        *out++ = '-';
    if (((bits >> 52) & 0x7ff) != 0x7ff)
        return nullptr;
    std::memcpy(out, (bits & (hidden_bit - 1)) == 0 ? "inf" : "nan", 3);
    return out + 3;
}

// A double's integer mantissa and binary exponent, as a finite value.
inline void split(std::uint64_t bits, std::uint64_t& m, int& e) {
    const auto biased = static_cast<int>((bits >> 52) & 0x7ff);
    m = bits & (hidden_bit - 1);
    if (biased == 0) {
        e = -1074;
    } else {
        m |= hidden_bit;
        e = biased - 1075;
    }
}

// floor(q log10 2), the decimal exponent of 2^q: exact for every q a double's
// exponent can take, and far beyond (661971961083 / 2^41 is log10 2 to
// 1.3e-12 of itself; >> rounds down).
constexpr int floor_log10_pow2(int q) { return static_cast<int>((q * 661971961083LL) >> 41); }

// 10^k for 0 <= k <= 308: exact to 10^22, then the product of the powers
// 10^(2^i) that make up k, each correctly rounded, a close guess.  (Up to
// 10^22 the product would be exact too: the table only saves the steps.)
inline double power_of_ten(int k) {
    static constexpr double exact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    static constexpr double binary[] = {1e1, 1e2, 1e4, 1e8, 1e16, 1e32, 1e64, 1e128, 1e256};
    if (k <= 22)
        return exact[k];
    double p = 1.0;
    for (int i = 0; k != 0; ++i, k >>= 1)
        if ((k & 1) != 0)
            p *= binary[i];
    return p;
}

} // namespace velnor
