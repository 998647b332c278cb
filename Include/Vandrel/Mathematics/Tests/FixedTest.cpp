/*
 * Pins the exact raw bits of tFixed arithmetic, where raw 65536 stands for 1.0. The product and
 * quotient tables enter operands through fromRaw and read results through raw(), so they do not
 * lean on the number conversions, which have tables of their own. Rounding differs by operation:
 * products round down, conversions from floating point truncate toward zero, and quotients
 * truncate in 64 bits before a shift that rounds down. The static assertions at the end repeat a
 * few cases as constant expressions.
 */
#include "Vandrel/Mathematics/Fixed.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace
{

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kOne = 65536;

tFixed raw(std::int32_t value) { return tFixed::fromRaw(value); }

// One row for the product or quotient table: a and b are the left and right operand, and all three
// fields are raw values, not numbers.
struct BinaryCase
{
    std::int32_t a;
    std::int32_t b;
    std::int32_t expected;
};

TEST(FixedTest, ProductsRoundTowardMinusInfinityAndWrap)
{
    const BinaryCase cases[] = {
        {3 * kOne / 2, 2 * kOne, 3 * kOne}, // 1.5 * 2 = 3 exactly
        {-kOne / 2, 1, -1},                 // -0.5 * smallest = -1, not 0
        {kOne / 2, 1, 0},                   // 0.5 * smallest = 0
        {-1, 1, -1},
        {-3 * kOne / 2, 2 * kOne, -3 * kOne},
        {-3 * kOne / 2, -3 * kOne / 2, 9 * kOne / 4}, // -1.5 * -1.5 = 2.25
        {kMax, kOne, kMax},
        {kMin, kOne, kMin},
        {kMin, -kOne, kMin}, // 32768.0 wraps to -32768.0
        {kMax, kMax, -kOne}, // low 32 bits of 2^46 - 2^16
        {kMin, kMin, 0},     // 2^46 keeps no low bits
    };
    for (const BinaryCase& c : cases)
    {
        EXPECT_EQ((raw(c.a) * raw(c.b)).raw(), c.expected) << c.a << " * " << c.b;
        // Swapping the operands must not change a bit, even where the product rounds or wraps.
        EXPECT_EQ((raw(c.b) * raw(c.a)).raw(), c.expected) << c.b << " * " << c.a;
    }
}

TEST(FixedTest, QuotientsTruncateThenShiftArithmetically)
{
    // The dividend is scaled by 2^32 and the quotient shifted down by 16. For -1 / 3 that is -2^48
    // / 196608, truncated to -1431655765, which the shift floors from about -21845.33 to -21846.
    const BinaryCase cases[] = {
        {kOne, 3 * kOne, 21845}, // 65536 / 3 rounded down
        {7 * kOne, 2 * kOne, 7 * kOne / 2},
        {-kOne, 3 * kOne, -21846}, // truncation, then the shift rounds down
        {kOne, -3 * kOne, -21846},
        {-kOne, -3 * kOne, 21845},
        {kOne, 7, static_cast<std::int32_t>((std::int64_t(1) << 48) / 7 >> 16)},
        {kOne, 1, 0}, // 65536.0 wraps to 0
        {kMax, kOne, kMax},
        {kMin, kOne, kMin},
        {kMax, kMax, kOne},
        {kMin, -1, 0}, // the one 64-bit overflow: wraps, no trap
        {kMin, kMin, kOne},
        {kOne, 0, kMax}, // division by zero saturates by sign
        {-kOne, 0, kMin},
        {0, 0, 0},
    };
    for (const BinaryCase& c : cases)
    {
        EXPECT_EQ((raw(c.a) / raw(c.b)).raw(), c.expected) << c.a << " / " << c.b;
    }
}

TEST(FixedTest, SumsAndNegationWrap)
{
    EXPECT_EQ((raw(kMax) + raw(1)).raw(), kMin);
    EXPECT_EQ((raw(kMin) - raw(1)).raw(), kMax);
    EXPECT_EQ((-raw(kMin)).raw(), kMin);
    EXPECT_EQ((-raw(kMax)).raw(), kMin + 1);
    EXPECT_EQ((tFixed(1.25) + tFixed(-3)).raw(), -7 * kOne / 4);

    // Each compound operator feeds the next: 2 * 0.5 = 1, 1 - 3 = -2, -2 / -4 = 0.5.
    tFixed value(2);
    value *= tFixed(0.5);
    value -= tFixed(3);
    value /= tFixed(-4);
    EXPECT_EQ(value.raw(), kOne / 2);
}

TEST(FixedTest, ConversionsFromNumbersTruncateTowardZero)
{
    // 0.1 * 65536 is 6553.6, so both signs drop the fraction and give 6553 and -6553, where a
    // floor would give -6554 for the negative one.
    const struct
    {
        tFixed value;
        std::int32_t expected;
    } cases[] = {
        {tFixed(1), kOne},
        {tFixed(-1), -kOne},
        {tFixed(32767), 32767 * kOne},
        {tFixed(-32768), kMin},
        {tFixed(32768), kMin}, // ints wrap like the shift they are
        {tFixed(-1.5f), -98304},
        {tFixed(0.1f), 6553},
        {tFixed(-0.1f), -6553},
        {tFixed(-1e-6f), 0}, // toward zero, not down
        {tFixed(32767.5f), 2147450880},
        {tFixed(-32768.0f), kMin},
        {tFixed(1.0 / 3.0), 21845},
        {tFixed(-1.0 / 3.0), -21845},
        {tFixed(-0.1), -6553},
        {tFixed(32767.9999999), kMax},
        {tFixed(-32768.0), kMin},
        // Out of range and NaN: saturated and zero rather than undefined.
        {tFixed(40000.0f), kMax},
        {tFixed(-40000.0f), kMin},
        {tFixed(1e30), kMax},
        {tFixed(-1e30), kMin},
        {tFixed(std::nan("")), 0},
        {tFixed(std::numeric_limits<float>::quiet_NaN()), 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.value.raw(), c.expected) << c.value;
    }
}

TEST(FixedTest, ConversionsToNumbers)
{
    const struct
    {
        std::int32_t value;
        int integer;
        double real;
    } cases[] = {
        {3 * kOne / 2, 1, 1.5},   {-3 * kOne / 2, -2, -1.5}, // the floor, not truncation
        {-1, -1, -1.0 / 65536},   {kOne - 1, 0, 65535.0 / 65536}, {kMax, 32767, 32767.0 + 65535.0 / 65536},
        {kMin, -32768, -32768.0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(static_cast<int>(raw(c.value)), c.integer) << c.value;
        // Exact equality holds because a double represents every 32-bit raw value divided by 65536
        // without rounding.
        EXPECT_EQ(static_cast<double>(raw(c.value)), c.real) << c.value;
        // A float has 24 significant bits, so kMax rounds to 2^31 and reads as 32768.0; the
        // expected side rounds the same way.
        EXPECT_EQ(static_cast<float>(raw(c.value)), static_cast<float>(c.value) / 65536.0f) << c.value;
    }
}

TEST(FixedTest, ComparesRawValuesSigned)
{
    // An unsigned comparison would put raw -65536 above raw 1.
    EXPECT_LT(tFixed(-1), raw(1));
    EXPECT_LT(raw(kMin), raw(kMax));
    EXPECT_GT(tFixed(0.5), tFixed(0.25));
    EXPECT_LE(tFixed(2), tFixed(2.0f));
    EXPECT_EQ(tFixed(2), tFixed(2.0));
    EXPECT_NE(tFixed(0.5), raw(kOne / 2 + 1));
}

// The arithmetic works at compile time, where any undefined step is an error.
static_assert((tFixed(1.5f) * tFixed(2)).raw() == 3 * 65536, "");
// The scaled dividend is -2^63, whose quotient by -1 does not fit in 64 signed bits, so this
// compiles only if the division avoids that overflow.
static_assert((tFixed::fromRaw(kMin) / tFixed::fromRaw(-1)).raw() == 0, "");
static_assert((-tFixed::fromRaw(kMin)).raw() == kMin, "");

} // namespace
