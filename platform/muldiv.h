#pragma once
// a * b / c in 64 bits, rounded half away from zero, as the window manager scales
// coordinates (dialog units, mapping modes).
#include <cstdlib>

namespace platform {

inline int mulDiv(int a, int b, int c) {
    const long long p = static_cast<long long>(a) * b;
    const long long q = (std::llabs(p) * 2 + c) / (2LL * c);
    return static_cast<int>(p < 0 ? -q : q);
}

}  // namespace platform
