#pragma once
// ChangeItLines are the coin popup's spoken lists: the intros, the how-to-play rows, the
// question as the customer asks it (with the item at which its text stops blinking), the
// wrong-answer and outro sequences, the idle re-prompt and the hints. Each takes what the
// list depends on and the draw that picks among a kid's or customer's takes, so that the
// lists can be read without playing them. Amounts are said by the shell's number lists.

#include "Vandrel/Shell/GameCharacter.h"
#include "Vandrel/Store/ChangeItQuestion.h"
#include "Vandrel/Store/Pelmora_Character.h"

#include <string>
#include <vector>

namespace Vandrel
{

class ChangeItLines
{
public:
    typedef std::vector<std::string> List;

    // The question as spoken: the list and the item at which the text stops blinking.
    struct Prompt
    {
        List list;
        int blinkEnd = 2;
    };

    static const char* const kCoinDropped;
    static const char* const kHintSound;
    static const char* const kWaitingLine; // also the idle re-prompt
    static const char* const kTouchOkLine;

    // The first question's intro.
    static List intro();
    // Later questions: one of the kid's three takes (`draw` any number).
    static List subsequentIntro(GameCharacter::Type kid, int draw);
    // The demonstration's lines, one row each: the stylus drags a coin in during the
    // second, back out during the third, and taps OK during the fifth.
    static std::vector<List> howToPlay(GameCharacter::Type kid, Pelmora_Character::Type customer);

    // The question at `level`.`sublevel` (the level the question was drawn from), asked
    // again (`again`) after a wrong answer.
    static Prompt question(const ChangeItQuestion& question, int level, int sublevel, Pelmora_Character::Type customer,
                           bool again, int draw);
    // What was given and the kid's answer to it; the third wrong answer says the final line.
    static List wrongAnswer(int changeTotal, int wrongCount, GameCharacter::Type kid, int draw);
    // The amount made with sparkles and the kid's praise; the third first-try answer adds
    // its own line.
    static List outro(int changeTotal, bool firstTry, int firstTryCorrect, GameCharacter::Type kid, int draw);
    static List idle(bool coinsAdded);

    // The second hint at level 0 (the counting help) and the coin tour at level 1, after
    // the hint sound.
    static List countingHelp(const ChangeItQuestion& question, int sublevel);
    static List coinTour(const ChangeItQuestion& question, int sublevel);
    // The coins the tour names at `sublevel` (1 to 3; none elsewhere), from the smallest.
    static int tourLength(int sublevel);

    // " cent" or " cents" after an amount: the recording by how many.
    static const char* centsAfter(int amount);
};

} // namespace Vandrel
