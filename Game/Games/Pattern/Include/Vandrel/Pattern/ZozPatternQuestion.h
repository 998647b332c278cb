#pragma once
// ZozPatternQuestion is one question of Zoz's shirt game: the number asked at the level
// (by itself, the next in a count, an odd or even one, or the answer of a sum or a
// difference) with the operands its line shows, the numbers the wrong pieces may show,
// the spoken prompt, the line written on the paper, the pictures on the pieces and the
// tutorial module that teaches it.

#include <string>
#include <utility>
#include <vector>

namespace Vandrel
{

struct ZozPatternQuestion
{
    // Draws the asked number at `level`.`sublevel` without repeats from `pool`.
    void draw(int level, int sublevel, std::vector<bool>& pool);
    // A number for a wrong piece: never the answer, and of the kind the level asks for.
    int wrongValue() const;
    // The letter levels show wrong pieces as letters.
    bool letters() const;
    // The picture of a piece showing `value` in `gfxFolder`: a letter at the letter levels
    // unless it is the answer, else the number.
    std::string labelPicture(const std::string& gfxFolder, int value, bool correct) const;
    // The spoken prompt; the round's first question has its own opening.
    std::vector<std::string> promptLines(bool first) const;
    std::string equationLine() const { return equationLine(level, sublevel, answer, operand1, operand2); }
    std::pair<std::string, std::string> tutorial() const
    {
        return tutorialFor(level, sublevel, answer, operand1, operand2);
    }

    // The spoken number inside a sentence or at its end, "nought" in Britain and Australia.
    static std::string midNumber(int n);
    static std::string endNumber(int n);
    // The text of the sum or count line at the level (empty where there is none).
    static std::string equationLine(int level, int sublevel, int answer, int operand1, int operand2);
    // The tutorial module and its parameters for the question (both empty at the review level).
    static std::pair<std::string, std::string> tutorialFor(int level, int sublevel, int answer, int operand1,
                                                           int operand2);

    int level = 0;
    int sublevel = 0;
    int answer = 0;
    // -1 where the question has none.
    int operand1 = -1;
    int operand2 = -1;
};

} // namespace Vandrel
