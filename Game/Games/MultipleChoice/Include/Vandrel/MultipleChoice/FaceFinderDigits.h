#pragma once
// FaceFinderDigits writes a number (0 to 99) in the face finder's digit pictures
// ("face_finder/ffinder_font_<d>.png"), centred on a label node by the digits' own
// widths: the drawer labels of Zoz's face finder and the numbers of Rud's potion mixer.

#include "Vandrel/Mathematics/Fixed.h"
#include "Vandrel/SceneGraph/Node.h"

#include <vector>

namespace Vandrel
{

class VozidevUdevGameState;

class FaceFinderDigits
{
public:
    // The width of each digit's picture.
    static const int DIGIT_WIDTHS[10];

    // The moves of the digits of `number`, left to right.
    static std::vector<float> digitOffsets(int number);
    // Replaces what `label` holds with the digits of `number` at `depth`, in the pictures
    // of `screen`'s title.
    static void write(VozidevUdevGameState& screen, const NodePtr& label, int number, tFixed depth);
};

} // namespace Vandrel
