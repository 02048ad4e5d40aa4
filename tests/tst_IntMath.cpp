// The rounding helpers every layout and tint computation goes through: a wrong rule here
// moves buttons and windows by a pixel without any other test pointing at the cause.

#include "IntMath.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

TEST(IntMath, DivDropsTheFractionTowardZero)
{
    struct Case {
        int a, b, quotient;
    } cases[] = {
        {7, 2, 3}, {-7, 2, -3}, {7, -2, -3},  {-7, -2, 3}, {1, 3, 0},     {-1, 3, 0},
        {6, 3, 2}, {0, 5, 0},   {203, 3, 67}, {73, 2, 36}, {-73, 2, -36},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Div(c.a, c.b), c.quotient) << c.a << " div " << c.b;
}

TEST(IntMath, MulDivRoundsToNearestWithHalvesAwayFromZero)
{
    struct Case {
        int a, b, c, result;
    } cases[] = {
        // Exact and below or above a half.
        {6, 4, 3, 8},
        {1, 1, 3, 0},
        {2, 1, 3, 1},
        {-1, 1, 3, 0},
        {-2, 1, 3, -1},
        // Halves go up in size, never to the even neighbour.
        {1, 1, 2, 1},
        {3, 1, 2, 2},
        {5, 1, 2, 3},
        {101, 5, 2, 253},
        // Negative halves go down, whichever operand carries the sign.
        {-1, 1, 2, -1},
        {-5, 1, 2, -3},
        {5, -1, 2, -3},
        {5, 1, -2, -3},
        {-5, -1, 2, 3},
        {-5, 1, -2, 3},
        {-5, -1, -2, -3},
        // The help window's buttons on a 781 wide window: 258.6 and 519.8.
        {101, 781, 305, 259},
        {203, 781, 305, 520},
        // The support window's button centre on a 400 wide window: 199.34.
        {152, 400, 305, 199},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result) << c.a << " * " << c.b << " / " << c.c;
}

TEST(IntMath, MulDivFormsTheProductWithoutOverflow)
{
    EXPECT_EQ(MulDiv(INT_MAX, INT_MAX, INT_MAX), INT_MAX);
    EXPECT_EQ(MulDiv(100000, 100000, 100000), 100000);
    EXPECT_EQ(MulDiv(INT_MIN, 2, 4), INT_MIN / 2);
    EXPECT_EQ(MulDiv(INT_MAX, -3, 6), -(INT_MAX / 2) - 1); // -1073741823.5
    EXPECT_EQ(MulDiv(1 << 20, 1 << 20, 1 << 25), 1 << 15);
}

TEST(IntMath, MulDivByZeroGivesMinusOne)
{
    for (const int a : {0, 1, -1, 7, INT_MAX, INT_MIN})
        for (const int b : {0, 3, -3}) {
            SCOPED_TRACE(testing::Message() << a << " * " << b);
            EXPECT_EQ(MulDiv(a, b, 0), -1);
        }
}

TEST(IntMath, RoundEvenTakesTheNearestIntegerAndTheEvenOneAtHalves)
{
    struct Case {
        double value;
        int result;
    } cases[] = {
        {0.0, 0},     {0.4999, 0},    {0.5, 0},      {1.5, 2},     {2.5, 2},
        {3.5, 4},     {2.5001, 3},    {2.6, 3},      {-0.5, 0},    {-1.5, -2},
        {-2.5, -2},   {-2.6, -3},     {-2.4, -2},    {172.5, 172}, {173.5, 174},
        {762.5, 762}, {1067.5, 1068}, {381.25, 381}, {781.1, 781}, {1e9 + 0.5, 1000000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundEven(c.value), c.result) << c.value;
}

} // namespace
