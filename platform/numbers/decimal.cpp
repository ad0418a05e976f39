#include "platform/numbers/decimal.h"

#include <cstdio>
#include <cstdlib>

namespace platform::numbers {
namespace {

void stripTrailingZeros(Decimal &d) {
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits == "0") {
        d.exponent = 0;
        d.negative = false;
    }
}

// Cuts the digit string to `keep` digits (keep may be 0 or negative) and rounds half away
// from zero on the first dropped digit; the dropped tail is never needed beyond that digit
// because the digit string is exact.
Decimal roundAt(Decimal d, int keep) {
    if (d.digits == "0") return d;
    if (keep >= static_cast<int>(d.digits.size())) return d;
    if (keep < 0) return Decimal{};
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') d.digits[static_cast<size_t>(i--)] = '0';
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        } else {
            ++d.digits[static_cast<size_t>(i)];
        }
    }
    if (d.digits.empty()) return Decimal{};
    stripTrailingZeros(d);
    return d;
}

}  // namespace

Decimal exactDecimal(double v) {
    // A double has at most 767 significant decimal digits; glibc prints them exactly.
    char buf[900];
    std::snprintf(buf, sizeof buf, "%.770e", v);
    Decimal d;
    d.digits.clear();
    const char *p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits.push_back(*p);
    const int e10 = *p == 'e' ? std::atoi(p + 1) : 0;
    d.exponent = e10 + 1;
    const auto first = d.digits.find_first_not_of('0');
    if (first == std::string::npos) return Decimal{};
    d.digits.erase(0, first);
    stripTrailingZeros(d);
    return d;
}

Decimal roundSignificant(Decimal d, int count) { return roundAt(std::move(d), count); }

Decimal roundFixed(Decimal d, int places) {
    const int keep = d.exponent + places;
    return roundAt(std::move(d), keep);
}

}  // namespace platform::numbers
