// Readings of a whole box text as a number: the double and single of a number field with the
// reason when there is none, and the dialog framework's integer field.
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

// Why a text gives no number, at both ends of each type's range; a number inside the range,
// a subnormal one included, reads as readDouble and readSingle read it.
TEST(ReadingFault, TellsEmptyNoNumberAndEachEndOfTheRange) {
    const QString nines = QString(400, u'9');
    const QString belowOne = QStringLiteral("0.") + QString(400, u'0') + QStringLiteral("1");
    const QString oneShifted = QStringLiteral("1") + QString(400, u'0') + QStringLiteral("e-400");
    const struct {
        QString text;
        ReadFault asDouble, asSingle;
    } rows[] = {
        {"", ReadFault::Empty, ReadFault::Empty},
        {" \t ", ReadFault::Empty, ReadFault::Empty},
        {"abc", ReadFault::NoNumber, ReadFault::NoNumber},
        {".", ReadFault::NoNumber, ReadFault::NoNumber},
        {"1e309kW", ReadFault::NoNumber, ReadFault::NoNumber},
        {"1e", ReadFault::NoNumber, ReadFault::NoNumber},
        {"1e309", ReadFault::TooLarge, ReadFault::TooLarge},
        {" -1e309 ", ReadFault::TooLarge, ReadFault::TooLarge},
        {"+1e309", ReadFault::TooLarge, ReadFault::TooLarge},
        {nines, ReadFault::TooLarge, ReadFault::TooLarge},
        {"1e99999999999999999999", ReadFault::TooLarge, ReadFault::TooLarge},
        {"1e-400", ReadFault::TooSmall, ReadFault::TooSmall},
        {"-1e-400", ReadFault::TooSmall, ReadFault::TooSmall},
        {belowOne, ReadFault::TooSmall, ReadFault::TooSmall},
        {"1e-99999999999999999999", ReadFault::TooSmall, ReadFault::TooSmall},
        {"2e-324", ReadFault::TooSmall, ReadFault::TooSmall},  // below half the least double
        {"1e-320", ReadFault::None, ReadFault::TooSmall},      // a subnormal double
        {"1e39", ReadFault::None, ReadFault::TooLarge},
        {"-1e39", ReadFault::None, ReadFault::TooLarge},
        {"3.4028236e38", ReadFault::None, ReadFault::TooLarge},  // rounds above the largest single
        {"1e-50", ReadFault::None, ReadFault::TooSmall},
        {"7e-46", ReadFault::None, ReadFault::TooSmall},  // below half the least single
        {"1e-40", ReadFault::None, ReadFault::None},      // a subnormal single
        {"3.4e38", ReadFault::None, ReadFault::None},
        {"0e-400", ReadFault::None, ReadFault::None},
        {"0.0e99999999999999999999", ReadFault::None, ReadFault::None},
        {oneShifted, ReadFault::None, ReadFault::None},
        {" 12.5 ", ReadFault::None, ReadFault::None},
    };
    for (const auto &r : rows) {
        const Reading<double> d = doubleReading(r.text);
        const Reading<float> f = singleReading(r.text);
        EXPECT_EQ(d.fault, r.asDouble) << r.text.toStdString();
        EXPECT_EQ(f.fault, r.asSingle) << r.text.toStdString();
        EXPECT_EQ(readDouble(r.text), d.fault == ReadFault::None ? std::optional(d.value) : std::nullopt);
        EXPECT_EQ(readSingle(r.text), f.fault == ReadFault::None ? std::optional(f.value) : std::nullopt);
        if (d.fault != ReadFault::None) {
            EXPECT_EQ(d.value, 0);
        }
        if (f.fault != ReadFault::None) {
            EXPECT_EQ(f.value, 0);
        }
    }
    EXPECT_EQ(doubleReading(oneShifted).value, 1);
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
