// Readings of the number a text starts with: the C runtime's atof, and the digits-and-point
// run of a box read as a single.
#include "platform/numbers/leading.h"
#include "platform/numbers/leadingdigits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace platform::numbers {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(LeadingDouble, ReadsTheLongestLeadingNumber) {
    const struct {
        const char16_t *text;
        double value;
    } rows[] = {
        {u"0.38", 0.38},     {u"0.22kV", 0.22},    {u"  12abc", 12},    {u"\t-.5", -0.5},    {u"+3", 3},
        {u"+2", 2},          {u"5", 5},            {u"5.", 5},          {u".5", 0.5},        {u"5%", 5},
        {u"  3.2倍", 3.2},   {u"\t-1.5x", -1.5},   {u"1e5x", 1e5},      {u"2e3", 2000},      {u"2E-2", 0.02},
        {u"2E-1m", 0.2},     {u"1e", 1},           {u"1e+", 1},         {u"2e", 2},          {u"2e+", 2},
        {u"", 0},            {u"abc", 0},          {u".", 0},           {u"-", 0},           {u"- 1", 0},
        {u"x5", 0},          {u"伏0.38", 0},       {u"1 2", 1},         {u"1.2.3", 1.2},
        {u"1e-999", 0},      {u"1e-400", 0},       {u"0.0000e999", 0},  {u"0.001e310", 1e307},
        // Beyond the double range: an infinity of its sign.
        {u"1e999", kInf},    {u"-1e999", -kInf},   {u"1e400", kInf},    {u"-1e400", -kInf},
    };
    for (const auto &r : rows) EXPECT_EQ(leadingDouble(QString::fromUtf16(r.text)), r.value) << QString::fromUtf16(r.text).toStdString();
}

TEST(ReadLeadingSingle, TakesTheLeadingDigitsWithOnePoint) {
    const QString zeros400(400, u'0');
    const struct {
        QString text;
        std::optional<float> value;
    } rows[] = {
        {u"12.5"_qs, 12.5f},  {u"12.5.3"_qs, 12.5f}, {u"."_qs, 0},     {u""_qs, 0},       {u".5"_qs, 0.5f},
        {u"5."_qs, 5},        {u"-5"_qs, 0},         {u" 5"_qs, 0},    {u"5 "_qs, 5},     {u"1,5"_qs, 1},
        {u"1e3"_qs, 1},       {u"１２"_qs, 0},       {u"abc"_qs, 0},   {u"0.25"_qs, 0.25f}, {u"007"_qs, 7},
        {u"123456789"_qs, 123456792.0f},  // the nearest Single
        {u"340282350000000000000000000000000000000"_qs, std::numeric_limits<float>::max()},
        // Beyond a Single is no value; too small is no overflow: it reads 0.
        {u"340282366920938463463374607431768211456"_qs, {}},
        {u"1"_qs + zeros400 + u"x"_qs, {}},
        {u"0."_qs + zeros400 + u"1"_qs, 0.0f},
        {u"0."_qs + QString(60, u'0') + u"1"_qs, 0.0f},
    };
    for (const auto &r : rows) EXPECT_EQ(readLeadingSingle(r.text), r.value) << r.text.toStdString();
}

}  // namespace
}  // namespace platform::numbers
