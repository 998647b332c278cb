#pragma once
// NumberLines makes the spoken numbers the game strings together to say any
// number: every file name and its words come from one rule, so no list of some
// two hundred names has to be kept by hand.
//   "V9BN_OT_<nn>_2"  1..99, said inside a sentence ("forty-seven,")
//   "V9BN_OT_<nn>_3"  1..60, said at the end of a sentence ("forty-seven.")
//   "V9BN_OT_<h>00_2" 100..900 ("three hundred,")
//   "RW5_BN1538"      "one thousand,"
// all ".ogg"; <nn> has two digits.

#include <string>
#include <vector>

namespace AssetBuild
{

class NumberLines
{
public:
    struct Line
    {
        std::string file;
        std::string text;
    };

    static std::vector<Line> lines();

    // 0..999 in words, e.g. "three hundred and forty-seven".
    static std::string words(int number);
};

} // namespace AssetBuild
