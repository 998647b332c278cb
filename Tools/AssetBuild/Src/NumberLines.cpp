/*
 * Builds the list of number recordings by looping over the ranges, with the file name and the
 * spoken text both made from the same number, so they cannot drift apart.
 */
#include "NumberLines.h"

#include <cstdio>

namespace AssetBuild
{

namespace
{
const char* const Small[] = {"zero",     "one",     "two",     "three",     "four",     "five",    "six",
                             "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
                             "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
// The two empty entries let number / 10 index the table directly; numbers below 20 are taken from
// Small before this is reached.
const char* const Tens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

std::string twoDigits(int number)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", number);
    return text;
}
} // namespace

std::string NumberLines::words(int number)
{
    if (number < 20)
        return Small[number];
    if (number < 100)
        return std::string(Tens[number / 10]) + (number % 10 ? std::string("-") + Small[number % 10] : "");
    const std::string hundreds = std::string(Small[number / 100]) + " hundred";
    // For 347 the remainder is 47, giving "three hundred" + " and " + words(47). The remainder is
    // below 100, so the recursion goes one level deep; 300 has none and stops at "three hundred".
    return number % 100 ? hundreds + " and " + words(number % 100) : hundreds;
}

std::vector<NumberLines::Line> NumberLines::lines()
{
    std::vector<Line> result;
    // A comma keeps the voice up, as in the middle of a sentence; a full stop lets it fall.
    for (int n = 1; n <= 99; ++n)
        result.push_back({"V9BN_OT_" + twoDigits(n) + "_2.ogg", words(n) + ","});
    for (int n = 1; n <= 60; ++n)
        result.push_back({"V9BN_OT_" + twoDigits(n) + "_3.ogg", words(n) + "."});
    for (int h = 1; h <= 9; ++h)
        result.push_back({"V9BN_OT_" + std::to_string(h * 100) + "_2.ogg", words(h * 100) + ","});
    result.push_back({"RW5_BN1538.ogg", "one thousand,"});
    return result;
}

} // namespace AssetBuild
