// The forms runtime's Val.
#include "platform/numbers/val.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace platform::numbers {
namespace {

// Skipping also works inside a number, so "1 E - 2" reads as 1E-2, but a carriage return ends it
// and "12\r3" gives 12. An exponent without digits is dropped: "3e+" is 3.
TEST(Val, LeadingNumberWithBlanksTabsAndLineFeedsSkipped) {
    const struct {
        QString text;
        // Empty only for overflow; text with no number, and a value too small such as 1e-400, both
        // give 0.
        std::optional<double> value;  // nothing beyond the double range
    } rows[] = {
        {u"100"_qs, 100},      {u""_qs, 0},           {u"abc"_qs, 0},        {u"  16"_qs, 16},
        {u"1 0 0"_qs, 100},    {u"\t5\n0"_qs, 50},    {u"- 5"_qs, -5},       {u"+7.5"_qs, 7.5},
        {u".5"_qs, 0.5},       {u"-.25"_qs, -0.25},   {u"5."_qs, 5},         {u"."_qs, 0},
        {u"-"_qs, 0},          {u"1.2.3"_qs, 1.2},    {u"12kW"_qs, 12},      {u"5%"_qs, 5},
        {u"1e3"_qs, 1000},     {u"1 E - 2"_qs, 0.01}, {u"2.5E+1x"_qs, 25},   {u"3e"_qs, 3},
        {u"3e+"_qs, 3},        {u"3ex"_qs, 3},        {u"e5"_qs, 0},         {u"1,5"_qs, 1},
        {u"12\r3"_qs, 12},     {u"１２"_qs, 0},       {u"100.1"_qs, 100.1},  {u"-0"_qs, 0},
        {u"0.1"_qs, 0.1},      {u"1e-400"_qs, 0},     {u"0e99999"_qs, 0},
        {u"00000000000000000000000000000000000000000001.5"_qs, 1.5},
        {u"1.7976931348623157e308"_qs, DBL_MAX},
        {u"1e400"_qs, {}},     {u"-1e400"_qs, {}},    {u"1.8e308"_qs, {}},
        {u"0.001e99999999999999999999"_qs, {}},
    };
    for (const auto &r : rows) {
        const std::optional<double> v = val(r.text);
        EXPECT_EQ(v, r.value) << r.text.toStdString();
        // The comparison above takes -0.0 and 0.0 as equal, so the sign of a zero, as from "-0",
        // needs its own check. An empty result has no value to look at.
        if (v) {
            EXPECT_FALSE(std::signbit(*v) && *v == 0) << r.text.toStdString();  // no negative zero
        }
    }
}

}  // namespace
}  // namespace platform::numbers
