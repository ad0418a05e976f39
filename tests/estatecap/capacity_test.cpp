/*
 * Pins down how a computed load becomes a result and how results add up. A result pairs the text
 * shown with the whole number kept for further sums; resultOf makes one from a double and sumOf
 * from whole numbers, and both give nothing outside -32768 to 32767. The rating series is checked
 * for its length, ends and order.
 */
#include "estatecap/capacity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace estatecap;

struct ResultCase {
    double value;
    const char *shown;
    int kept;
};

class ResultOf : public testing::TestWithParam<ResultCase> {};

TEST_P(ResultOf, ShownInGeneralFormAndKeptAsItsWholeNumber) {
    const auto r = resultOf(GetParam().value);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->shown.toStdString(), GetParam().shown);
    EXPECT_EQ(r->kept, GetParam().kept);
}

// Halves go to the even neighbour: 187.5 is kept as 188 but 52.5 as 52. The text carries at most
// 15 significant digits, as 336.666666666667 shows.
INSTANTIATE_TEST_SUITE_P(
    Table, ResultOf,
    testing::Values(ResultCase{140, "140", 140}, ResultCase{187.5, "187.5", 188}, ResultCase{52.5, "52.5", 52},
                    ResultCase{53.5, "53.5", 54}, ResultCase{628 * 0.33, "207.24", 207},
                    ResultCase{0.33 * 30 * 20000 / 1000, "198", 198},
                    ResultCase{303 / 0.9, "336.666666666667", 337}, ResultCase{0, "0", 0},
                    ResultCase{-2.5, "-2.5", -2}, ResultCase{3.5e-5, "3.5E-05", 0},
                    ResultCase{32767.4, "32767.4", 32767}, ResultCase{-32768.5, "-32768.5", -32768},
                    // the text counts, not the value behind it: 52.500000000000014 shows as 52.5
                    ResultCase{52.500000000000014, "52.5", 52}));

TEST(ResultOf, NothingBeyondSixteenBits) {
    // 32767.5 is refused because its even neighbour is 32768, while -32768.5 in the table above
    // goes to -32768 and passes.
    for (double v : {32767.5, 32768.0, -32769.0, 1e15, static_cast<double>(INFINITY), static_cast<double>(NAN)})
        EXPECT_FALSE(resultOf(v)) << v;
}

TEST(SumOf, PlainWholeNumberWithinSixteenBits) {
    EXPECT_EQ(sumOf({140, 300, 188})->shown, "628");
    EXPECT_EQ(sumOf({38, 22, 30, 6})->kept, 96);
    EXPECT_EQ(sumOf({0, 0})->shown, "0");
    EXPECT_EQ(sumOf({-5, 3})->shown, "-2");
    EXPECT_EQ(sumOf({32767, 0})->kept, 32767);
    // 30000 + 2768 is 32768, one past the top.
    EXPECT_FALSE(sumOf({30000, 2768}));
    EXPECT_FALSE(sumOf({30000, 3000, -3000}));  // a partial sum beyond the range
    EXPECT_FALSE(sumOf({-32768, -1}));
}

TEST(TransformerRatingSeries, AscendingFrom100To100000) {
    EXPECT_EQ(TransformerRatingSeries.size(), 26u);
    EXPECT_EQ(TransformerRatingSeries.front(), 100);
    EXPECT_EQ(TransformerRatingSeries.back(), 100000);
    EXPECT_TRUE(std::is_sorted(TransformerRatingSeries.begin(), TransformerRatingSeries.end()));
}
