#pragma once
// MultipleChoiceStruct is one multiple-choice question: a row of `choices` answer
// positions, position p standing for a number the game derives from `startingNumber`
// and p, the right position and the positions shown labelled. A level file gives the
// first four fields, the same for every question of a round; the draw sets the rest.

#include <vector>

namespace Vandrel
{

struct MultipleChoiceStruct
{
    int choices = 0;
    int startingNumber = 0;
    // Equal to `choices`: every position is labelled and no label list is drawn.
    int numLabeled = 0;
    int answer = 0;
    // The labelled positions, each in 1 .. choices - 1, in the order drawn.
    std::vector<int> labels;
    int questionType = 0;
    // For type 3, a value 0 to 2 for the game's own use; 0 for every other type.
    int typeParam = 0;
};

} // namespace Vandrel
