#pragma once
// ScuttlebuttRequest holds the rules of the kid's request: the draw made when an intro
// cutscene is entered, which option picker serves which request, which option values
// fulfil it, the speech that announces and recalls it, and the developer's overrides of
// the draw (set by the cutscene's request overlay, cleared whenever a cutscene screen is
// made). The option pickers and the store read the request through these queries.
//
// Static operations and values only; frame thread.

#include "Vandrel/Shell/Scuttlebutt.h"

#include <string>

namespace Vandrel
{

class VozidevUdevPlayer;

class ScuttlebuttRequest
{
public:
    // Requests per kid.
    static const int TYPES_OF_SCUTTLEBUTT = 6;

    // The developer's choice of the request within the kid's six (0..5) and of its
    // parameter; -1 for none. One copy for the program.
    static int scuttlebuttOverrideValue;
    static int scuttlebuttCustomOverrideValue;
    static void clearOverrides();

    // The kid whose intro cutscene plays at the stage (0 Zoz at 4, 1 Zad at 15, 2 Rud at
    // 26); -1 at every other stage.
    static int introKid(int stage);
    static int firstTypeOf(int kid) { return kid * TYPES_OF_SCUTTLEBUTT; }

    // Draws the run's request into the player on an intro stage; elsewhere nothing
    // changes. The first three subchapters of the first chapter have none. One rand() is
    // always consumed, also under an override, so overrides keep the draws after them.
    static void choose(VozidevUdevPlayer& player);

    // Whether the option picker of the stage serves the request.
    static bool servedAt(int stage, int type);
    // The same for the player's request at the player's stage.
    static bool hasScuttlebutt(const VozidevUdevPlayer& player);
    // Whether the option value (0..7) fulfils the request with its parameter. Fatal for a
    // label request whose shape is outside 0..2, which neither the draw nor the overlay
    // makes.
    static bool satisfies(int type, int param, unsigned option);
    static bool satisfiesScuttlebutt(const VozidevUdevPlayer& player, unsigned option);

    // The speech that announces the request, the one that recalls it, and the one that
    // names its colour (request 0) or label shape (request 17). Outside their tables they
    // report the value and answer the interface's limit effect, a sound every title has.
    static std::string getScuttlebuttInitialSpeech(int type);
    static std::string getScuttlebuttHintSpeech(int type);
    static std::string getScuttlebuttCustomSpeech(int type, int param);

    // The overlay's words: the request names in value order, the colours, the label
    // shapes and the store's compliance settings.
    static const char* const scuttleText[Scuttlebutt::COUNT];
    static const char* const colorScuttlebutt[4];
    static const char* const labelScuttlebutt[3];
    static const char* const scuttlebuttCheatEnabledText[3];

    // Colours of request 0 and shapes of request 17.
    static const int COLORS = 4;
    static const int LABEL_SHAPES = 3;
};

} // namespace Vandrel
