// Readings of a whole box text as a number: the double and single of a number field, and the
// dialog framework's integer field.
#include "platform/numbers/read.h"
#include "platform/numbers/readint.h"

#include <gtest/gtest.h>

namespace platform::numbers {
namespace {

TEST(ReadDouble, TakesOneNumberWithBlanksAround) {
    const struct {
        const char16_t *text;
        std::optional<double> value;
    } rows[] = {
        {u"12", 12},       {u" 12.5 ", 12.5},      {u"-3", -3},          {u"+3", 3},
        {u".5", 0.5},      {u"5.", 5},             {u"1e3", 1000},       {u"2.5E-2", 0.025},
        {u"", {}},         {u"   ", {}},           {u".", {}},           {u"1.2.3", {}},
        {u"12a", {}},      {u"1e", {}},            {u"1,5", {}},         {u"１２", {}},  // full-width digits
        {u"1e999", {}},    {u"nan", {}},           {u"inf", {}},
    };
    for (const auto &r : rows) EXPECT_EQ(readDouble(QString::fromUtf16(r.text)), r.value) << QString::fromUtf16(r.text).toStdString();
}

TEST(ReadSingle, RoundsTheDecimalOnce) {
    const struct {
        const char16_t *text;
        std::optional<float> value;
    } rows[] = {
        {u"0.1", 0.1f},
        {u"50.2", 50.2f},
        // 16777217 lies halfway between two singles; read directly it goes to the even one.
        {u"16777217", 16777216.0f},
        {u"1e39", {}},  // beyond single range
        {u"3.4e38", 3.4e38f},
    };
    for (const auto &r : rows) EXPECT_EQ(readSingle(QString::fromUtf16(r.text)), r.value) << QString::fromUtf16(r.text).toStdString();
}

TEST(ReadInt, ReadsAWholeInteger) {
    const struct {
        const char16_t *text;
        std::optional<int> value;
    } rows[] = {
        {u"3", 3},        {u" 3 ", 3},      {u"-2", -2},          {u"+2", 2},           {u"0", 0},
        {u"2147483647", 2147483647},        {u"2147483648", {}},  {u"1.5", {}},         {u"", {}},
        {u"  ", {}},      {u"3a", {}},      {u"+-3", {}},         {u"1e3", {}},         {u"３", {}},
    };
    for (const auto &r : rows) EXPECT_EQ(readInt(QString::fromUtf16(r.text)), r.value) << QString::fromUtf16(r.text).toStdString();
}

}  // namespace
}  // namespace platform::numbers
