#include "platform/numbers/decimal.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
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

// A nonzero finite |v| as odd * 2^power.
struct Binary {
    std::uint64_t odd;
    int power;
};

Binary binary(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    Binary b = biased == 0 ? Binary{fraction, -1074} : Binary{fraction | std::uint64_t{1} << 52, biased - 1075};
    const int zeros = std::countr_zero(b.odd);
    b.odd >>= zeros;
    b.power += zeros;
    return b;
}

// Whether v lies exactly halfway between two neighbouring multiples of 10^-places (places
// may be negative): only there does a half going away from zero differ from the correctly
// rounded value with ties to even. Halfway is (2n + 1) / 2 x 10^-places: for places >= 0
// that is an odd number over 2^(places + 1), since the factor 5^places is odd; for
// places = -q it is (2n + 1) 5^q x 2^(q - 1), an odd part below 2^53 that 5^q divides,
// so q is at most 22 (5^23 > 2^53).
bool halfway(double v, int places) {
    if (v == 0) return false;
    const Binary b = binary(v);
    if (places >= 0) return b.power == -(places + 1);
    const int q = -places;
    if (q > 22 || b.power != q - 1) return false;
    std::uint64_t five = 1;
    for (int i = 0; i < q; ++i) five *= 5;
    return b.odd % five == 0;
}

constexpr int kMaxDecimals = 1074;  // a double has no nonzero digit beyond 10^-1074
constexpr int kMaxDigits = 767;     // nor more significant digits than this

// Room for the longest text written below: a sign, 309 whole digits, a point and 1075 decimals.
using TextBuffer = char[1400];

const char *toText(TextBuffer &buf, double v, std::chars_format format, int precision) {
    return std::to_chars(buf, buf + sizeof buf, v, format, precision).ptr;
}

// The digits of a fixed ("-12.50") or scientific ("-1.25e+01") text.
Decimal fromText(const char *p, const char *end) {
    Decimal d;
    d.negative = *p == '-';
    if (d.negative) ++p;
    const char *e = std::find(p, end, 'e');
    const char *point = std::find(p, e, '.');
    std::string &digits = d.digits;
    digits.assign(p, point);
    if (point != e) digits.append(point + 1, e);
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos) return Decimal{};
    digits.erase(0, first);
    digits.resize(digits.find_last_not_of('0') + 1);
    int e10 = 0;
    if (e != end) std::from_chars(e + (e[1] == '+' ? 2 : 1), end, e10);  // from_chars takes no plus
    d.exponent = static_cast<int>(point - p) - static_cast<int>(first) + e10;
    return d;
}

// At least as many significant digits as the exact value of v has (at most 770). The last
// nonzero digit of odd x 2^power lies at 10^power when power < 0 (odd x 5^-power over
// 10^-power ends in a 5), and a value with power >= 0 is whole; the first lies at most at
// 10^floor(e log10 2) for |v| < 2^e, one more allowing for the rounding of the estimate.
int significantDigits(double v) {
    if (v == 0 || !std::isfinite(v)) return 1;
    int e = 0;
    std::frexp(v, &e);
    const int first = static_cast<int>(std::floor(e * 0.30103)) + 1;
    return first - std::min(binary(v).power, 0) + 1;
}

}  // namespace

Decimal exactDecimal(double v) {
    // glibc prints every digit asked for exactly. A double has at most 767 significant
    // digits; asking for no more than the value has spares printing hundreds of zeros.
    char buf[900];
    std::snprintf(buf, sizeof buf, "%.*e", significantDigits(v) - 1, v);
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

Decimal roundedFixed(double v, int places) {
    places = std::min(places, kMaxDecimals);  // beyond, every digit is already exact
    TextBuffer buf;
    // Away from a tie the correctly rounded text is the one rounded half away from zero; at a
    // tie the value has exactly one decimal more, a 5, so that text is exact and rounded here.
    if (!halfway(v, places)) return fromText(buf, toText(buf, v, std::chars_format::fixed, places));
    return roundFixed(fromText(buf, toText(buf, v, std::chars_format::fixed, places + 1)), places);
}

Decimal roundedSignificant(double v, int count) {
    count = std::min(count, kMaxDigits);  // beyond, every digit is already exact
    TextBuffer buf;
    // Away from a tie the correctly rounded text is the one rounded half away from zero, and
    // so it is at a tie whose rounding carried into the next decade: the digit below is a 9,
    // so ties to even went up as well. Any other tie sits right after the count-th digit
    // counted from the first of the rounded text; the value then has exactly one digit more,
    // a 5, so that text is exact and rounded here.
    Decimal d = fromText(buf, toText(buf, v, std::chars_format::scientific, count - 1));
    if (!halfway(v, count - d.exponent)) return d;
    return roundSignificant(fromText(buf, toText(buf, v, std::chars_format::scientific, count)), count);
}

}  // namespace platform::numbers
