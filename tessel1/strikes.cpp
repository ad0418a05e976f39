/*
 * Holds the city table and computes the strike count as k times a ground flash density from Td
 * times an equivalent area from L, W and H.
 */
#include "tessel1/strikes.h"

#include "platform/numbers/round.h"

#include <cmath>

namespace tessel1 {

const std::array<City, 22> kCities{{
    {u"海口", u"149"}, {u"贵阳", u"50.2"}, {u"杭州", u"43"}, {u"广州", u"90"}, {u"湛江", u"90"},
    {u"汕头", u"50"},  {u"温州", u"51"},   {u"三水", u"87"}, {u"永福", u"81"}, {u"沈阳", u"36"},
    {u"赤峰", u"25"},  {u"上海", u"46"},   {u"北京", u"38"}, {u"天津", u"39"}, {u"重庆", u"85"},
    {u"大连", u"45"},  {u"武汉", u"53"},   {u"济南", u"26.3"}, {u"南宁", u"91.8"}, {u"柳州", u"67.3"},
    {u"桂林", u"78.2"}, {u"北海", u"83.1"},
}};

QString thunderDaysOf(const QString &name) {
    for (const City &c : kCities)
        if (name == QString::fromUtf16(c.name)) return QString::fromUtf16(c.thunderDays);
    return {};
}

// Example: L 50, W 20, H 20, Td 25, k 1 give an area of (1000 + 140 × 60 + 11309.7) × 1e-6 =
// 0.02071 and a density of 1.576, so N is 0.0326.
double expectedStrikes(float L, float W, float H, float Td, float k) {
    const double ng = 0.024 * std::pow(static_cast<double>(Td), 1.3);
    const double micro = std::pow(10.0, -6.0);
    double ae;
    // Both branches agree at H = 100, where the square root is 100 and 200 − H equals H. Above 200
    // the root would be NaN.
    if (H < 100) {
        // Products of the single inputs and the whole numbers stay single precision; the
        // circle term is taken left to right, so 3.1415926 × H is double before 200 − H joins.
        const float lw = L * W;
        const float perimeter = 2 * (L + W);
        const float hh = H * (200 - H);
        const float rest = 200 - H;
        ae = (static_cast<double>(lw) + static_cast<double>(perimeter) * std::sqrt(static_cast<double>(hh)) +
              3.1415926 * static_cast<double>(H) * static_cast<double>(rest)) *
             micro;
    } else {
        const float plan = L * W + 2 * H * (L + W);
        ae = (static_cast<double>(plan) + 3.1415926 * std::pow(static_cast<double>(H), 2.0)) * micro;
    }
    const double n = (static_cast<double>(k) * ng) * ae;
    return platform::numbers::roundHalfEven(n, 4);
}

}  // namespace tessel1
