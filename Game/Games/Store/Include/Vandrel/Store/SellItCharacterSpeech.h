#pragma once
// SellItCharacterSpeech holds what the store's customers say and which line each says:
// a greeting by why it came (a plain visit by the seller kid, the upgrade bought with
// stars, the posters, the kid's request followed or not), a thank-you, a line after too
// many items (with the seller's hint after the game's first), a request for change and a
// disappointed line after waiting too long. Every table has a row per store character
// (Pelmora_Character order); alternatives are chosen with rand(). The customer plays the
// lines in its own voice (the voice table gives each character's file prefix a speaker).
//
// Static tables and choices only; frame thread.

#include "Vandrel/Shell/GameCharacter.h"
#include "Vandrel/Store/Pelmora_Character.h"
#include "Vandrel/Store/Reason_For_Purchase.h"

#include <string>
#include <vector>

namespace Vandrel
{

class SellItCharacterSpeech
{
public:
    // Plain greetings: three alternatives for each seller, at 3 x seller + alternative.
    static const char* const greetingSpeech[Pelmora_Character::Count][9];
    // Customers drawn by the upgrade, by upgrade 0 to 4 (the piggy bank draws nobody).
    static const char* const upgradeGreetingSpeech[Pelmora_Character::Count][5];
    static const char* const posterGreetingSpeech[Pelmora_Character::Count][3];
    // By seller.
    static const char* const scuttlebuttFollowedSpeech[Pelmora_Character::Count][3];
    static const char* const scuttlebuttNotFollowedSpeech[Pelmora_Character::Count][3];
    static const char* const thankYouSpeech[Pelmora_Character::Count][3];
    static const char* const wrongCountSpeech[Pelmora_Character::Count][3];
    static const char* const needsChangeSpeech[Pelmora_Character::Count][2];
    static const char* const disappointedSpeech[Pelmora_Character::Count][3];
    // The seller's hint after the first wrong count of a game.
    static const char* const kFirstWrongCountHint;

    // The greeting of `customer` at `seller`'s store for `reason`; `upgrade` is the one
    // bought in the poster game. Fatal for a character or reason outside the tables.
    static std::string greeting(Pelmora_Character::Type customer, GameCharacter::Type seller,
                                Reason_For_Purchase::Type reason, int upgrade);
    static std::string thankYou(Pelmora_Character::Type customer);
    // The line after too many items; the game's first wrong count adds the seller's hint.
    static std::vector<std::string> wrongCount(Pelmora_Character::Type customer, bool firstOfGame);
    static std::string needsChange(Pelmora_Character::Type customer);
    static std::string disappointed(Pelmora_Character::Type customer);
};

} // namespace Vandrel
