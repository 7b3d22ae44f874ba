// The runtime's text services: substring, leading number, conversion to 16-bit.
#include "runtime/runtime_error.h"
#include "runtime/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using runtime::Text;

// Positions count from 1. In "8:45:37 AM" the seventh character is the '7', and in "10:45:37 AM"
// it is the '3'. A start past the end, or empty text, gives empty text and no error.
TEST(Substring, TakesCharactersCountedFromOne)
{
    struct Case
    {
        Text text;
        int start;
        int length;
        Text expected;
    };
    // Text holds one element per code point, so a digit from another script or an emoji outside
    // the BMP counts as one character each.
    const Case cases[] = {
        {U"8:45:37 AM", 7, 1, U"7"},
        {U"10:45:37 AM", 7, 1, U"3"},
        {U"abcdef", 7, 1, U""},        // six characters: nothing at 7
        {U"abcdefg", 7, 1, U"g"},      // exactly seven
        {U"", 7, 1, U""},
        {U"abc", 2, 5, U"bc"},         // length runs past the end
        {U"\u06F1\u06F2:\u06F3\u06F4:\u06F5\u06F6", 7, 1, U"\u06F5"}, // non-Latin digits count as one each
        {U"\U0001F600bcdefgh", 7, 1, U"g"}, // a character outside the BMP counts once
    };
    for (const Case &c : cases)
        EXPECT_EQ(runtime::substring(c.text, c.start, c.length), c.expected)
            << "start " << c.start << " in text of " << c.text.size() << " characters";
}

// Only ASCII 0 to 9 count as digits. A space, a sign, other punctuation, or a digit from another
// script gives 0, and so does empty text.
TEST(LeadingNumber, ReadsLeadingAsciiDigitsOnly)
{
    struct Case
    {
        Text text;
        double expected;
    };
    const Case cases[] = {
        {U"0", 0}, {U"5", 5}, {U"9", 9}, {U"42x", 42}, {U"", 0}, {U" ", 0}, {U"A", 0},
        {U":", 0}, {U"-3", 0}, {U"\u0663", 0} /* Arabic-Indic three */, {U"\uFF17", 0} /* fullwidth 7 */,
    };
    for (const Case &c : cases)
        EXPECT_EQ(runtime::leadingNumber(c.text), c.expected) << "text of " << c.text.size() << " characters";
}

TEST(ToInt16, RoundsHalvesToEvenAndRaisesOnOverflow)
{
    struct Case
    {
        double value;
        std::int16_t expected;
    };
    // Halves round to even: 2.5 gives 2, 3.5 gives 4, and -2.5 gives -2. So -32768.5 rounds to
    // -32768 and fits.
    const Case cases[] = {{0, 0},     {9, 9},       {2.5, 2},          {3.5, 4},          {-2.5, -2},
                          {0.4, 0},   {32767, 32767}, {-32768, -32768}, {32767.4, 32767}, {-32768.5, -32768}};
    for (const Case &c : cases)
        EXPECT_EQ(runtime::toInt16(c.value), c.expected) << c.value;

    // 32767.5 rounds to 32768 and is out of range. NaN and infinity raise the same RuntimeError.
    for (const double overflow : {32767.5, 32768.0, -32768.6, 1e300, std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::infinity()})
        EXPECT_THROW(runtime::toInt16(overflow), runtime::RuntimeError) << overflow;
}
