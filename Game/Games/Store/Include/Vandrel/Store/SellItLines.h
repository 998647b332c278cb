#pragma once
// SellItLines are the store's spoken lists in the seller kid's voice and the narrator's:
// the first-visit intro and the later intros, the tutorial's six lists, the two
// how-to-play lists, the reminders and hints of play, the thank-you, and the outro that
// counts the coins and says how the day went. Each takes the seller and the draw that
// picks among the seller's takes, so that the lists can be read without playing them.
// Counts are said by the shell's number lists.

#include "Vandrel/Shell/GameCharacter.h"

#include <string>
#include <vector>

namespace Vandrel
{

class SellItLines
{
public:
    typedef std::vector<std::string> List;

    static const char* const kSilence;
    static const char* const kOpeningLine;    // the tutorial's first words
    static const char* const kItemGivenSound; // an item handed over, more still wanted
    static const char* const kStarSound;
    static const char* const kHintSound;
    static const char* const kLimitSound;
    static const char* const kHandheldKeyLine; // said with the limit sound for a key that does nothing
    static const char* const kChangeReminders[2];
    static const char* const kSecondHintOpening;
    static const char* const kCountOpening; // the outro's count begins
    static const char* const kNewHighScore;
    static const char* const kCluck; // before Zoz's bad outro
    // The tutorial's instructions repeated by the hint key: serve Ali, then give change.
    static const char* const kServeInstruction;
    static const char* const kChangeInstruction;

    // How many takes a seller has of each drawn line.
    static const int kGreetings = 3;
    static const int kThankYous = 5;
    static const int kGoodLines = 4;
    static const int kAverageLines = 3;
    static const int kBadLines = 3;
    static const int kReasonsForLoss = 4;

    // The first visit's intro, the same whoever sells.
    static List firstVisitIntro();
    // A later visit: a greeting (`draw` any number), welcome back, the level's line and
    // let's go.
    static List subsequentIntro(GameCharacter::Type seller, int level, int draw);
    // The tutorial's lists, 'A' to 'F'; an unknown letter gives an empty list.
    static List tutorial(char letter);
    static List singleItemHowToPlay();
    static List multipleItemHowToPlay(GameCharacter::Type seller);
    static std::string serveReminder(GameCharacter::Type seller);
    static std::string secondHint(GameCharacter::Type seller);
    // The seller's thanks to a customer who has none of its own (`draw` any number).
    static std::string thankYou(GameCharacter::Type seller, int draw);

    // The outro's pieces, by seller (`draw` any number).
    static std::string goodLine(GameCharacter::Type seller, int draw);
    static std::string averageLine(GameCharacter::Type seller, int draw);
    static std::string badLine(GameCharacter::Type seller, int draw);
    // `reason` 0 to 3: the store's reason for loss.
    static std::string reasonForLoss(GameCharacter::Type seller, int reason);
    static std::string closingWord(GameCharacter::Type seller);
    static std::string joiningWord(GameCharacter::Type seller, int coins);

private:
    // The seller's row of a table: a seller outside the three is reported and taken as Zoz.
    static int row(GameCharacter::Type seller);
};

} // namespace Vandrel
