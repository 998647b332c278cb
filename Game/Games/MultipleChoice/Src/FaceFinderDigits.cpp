/*
 * Shows a number as a centred row of digit pictures: digitOffsets works out each digit's move from
 * the width table, and write replaces the label's children with the sprites.
 */
#include "Vandrel/MultipleChoice/FaceFinderDigits.h"

#include "Vandrel/Shell/VozidevUdevGameState.h"

#include <string>

namespace Vandrel
{

const int FaceFinderDigits::DIGIT_WIDTHS[10] = {28, 20, 28, 29, 31, 29, 29, 28, 29, 29};

std::vector<float> FaceFinderDigits::digitOffsets(int number)
{
    if (number < 10)
        return {-float(DIGIT_WIDTHS[number]) / 2.0f};
    const float tens = float(DIGIT_WIDTHS[(number / 10) % 10]);
    const float ones = float(DIGIT_WIDTHS[number % 10]);
    // For 12 the widths are 20 and 28, so the moves are -24 and -4, and the pair spans -24 to 24.
    return {-(tens + ones) / 2.0f, tens - (tens + ones) / 2.0f};
}

void FaceFinderDigits::write(VozidevUdevGameState& screen, const NodePtr& label, int number, tFixed depth)
{
    label->removeAllChildren();
    const std::vector<float> moves = digitOffsets(number);
    const std::string digits = std::to_string(number);
    for (std::size_t i = 0; i < moves.size() && i < digits.size(); ++i)
        if (SpritePtr digit = screen.sceneSprite(std::string("face_finder/ffinder_font_") + digits[i] + ".png"))
        {
            digit->movePosition(tFixed(moves[i]), tFixed(), depth);
            label->addChild(digit);
        }
}

} // namespace Vandrel
