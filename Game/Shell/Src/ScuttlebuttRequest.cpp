/*
 * Picks a request for the player, tells at which stage it is served and which of the options 0 to
 * 7 fulfil it, and finds its speech files. choose stores a type and a parameter in the player, and
 * the later queries work from that pair. The type indexes the parallel tables below, so a new
 * request needs an entry at the same position in each of them. Two static overrides can replace
 * the random draws.
 */
#include "Vandrel/Shell/ScuttlebuttRequest.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Mathematics/Random.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <cstdint>
#include <cstdlib>

namespace Vandrel
{

namespace
{

const char* const LimitEffect = "h_WIXL_LimitSfx_6.ogg";

// The option values 0..7 that fulfil a request, one bit each.
std::uint8_t options(std::initializer_list<int> values)
{
    // For example, {0, 5, 6, 7} gives 1 + 32 + 64 + 128 = 225.
    std::uint8_t bits = 0;
    for (int value : values)
        bits = static_cast<std::uint8_t>(bits | (1u << value));
    return bits;
}

// One mask for each parameter value, in the same order as colourSpeech. Masks may overlap: option
// 0 fulfils both parameter 0 and parameter 2.
const std::uint8_t colourOptions[ScuttlebuttRequest::COLORS] = {options({0, 5, 6, 7}), options({1, 2, 6, 7}),
                                                                options({0, 2, 6, 7}), options({3, 4, 5})};
// Indexed by the parameter too, in the same order as shapeSpeech.
const std::uint8_t shapeOptions[ScuttlebuttRequest::LABEL_SHAPES] = {options({0, 3, 4}), options({1, 3, 5}),
                                                                     options({2, 4, 5})};
// Requests 1 to 16; 0 and 17 go by their parameter.
const std::uint8_t requestOptions[Scuttlebutt::COUNT] = {
    0,
    options({5, 6, 7}),
    options({0, 2, 3}),
    options({5, 6, 7}),
    options({1, 2, 7}),
    options({0, 2, 3}),
    options({0, 2, 3, 6, 7}),
    options({1, 3, 6}),
    options({0, 2, 4, 5, 7}),
    options({2, 3, 6}),
    options({1, 4, 5, 7}),
    options({1, 5, 6, 7}),
    options({0, 1, 2}),
    options({0, 1, 2, 3}),
    options({4, 5, 6, 7}),
    options({0, 1, 4, 5}),
    options({2, 3, 6, 7}),
    0,
};

// The option picker's stage for each request.
const int servingStage[Scuttlebutt::COUNT] = {5, 5, 7, 7, 7, 9, 16, 16, 16, 18, 18, 18, 27, 29, 29, 29, 29, 31};

const char* const initialSpeech[Scuttlebutt::COUNT] = {
    "KVB_ZOZ_0420.ogg", "KVB_ZOZ_0421.ogg", "KVB_ZOZ_0422.ogg", "KVB_ZOZ_0423.ogg", "KVB_ZOZ_0424.ogg",
    "KVB_ZOZ_0425.ogg", "KVB_ZAD_0401.ogg", "KVB_ZAD_0402.ogg", "KVB_ZAD_0403.ogg", "KVB_ZAD_0404.ogg",
    "KVB_ZAD_0405.ogg", "KVB_ZAD_0406.ogg", "KVB_RUD_0321.ogg", "KVB_RUD_0322.ogg", "KVB_RUD_0323.ogg",
    "KVB_RUD_0324.ogg", "KVB_RUD_0325.ogg", "KVB_RUD_0326.ogg"};
const char* const hintSpeech[Scuttlebutt::COUNT] = {
    "KVB_ZOZ_0184.ogg", "KVB_ZOZ_0185.ogg", "KVB_ZOZ_0192.ogg", "KVB_ZOZ_0193.ogg", "KVB_ZOZ_0194.ogg",
    "KVB_ZOZ_0015.ogg", "KVB_ZAD_0148.ogg", "KVB_ZAD_0149.ogg", "KVB_ZAD_0150.ogg", "KVB_ZAD_0220.ogg",
    "KVB_ZAD_0221.ogg", "KVB_ZAD_0222.ogg", "KVB_RUD_0145.ogg", "KVB_RUD_0207.ogg", "KVB_RUD_0208.ogg",
    "KVB_RUD_0209.ogg", "KVB_RUD_0210.ogg", "KVB_RUD_0264.ogg"};
const char* const colourSpeech[ScuttlebuttRequest::COLORS] = {"KVB_ZOZ_0187.ogg", "KVB_ZOZ_0189b.ogg",
                                                              "KVB_ZOZ_0188.ogg", "KVB_ZOZ_0189.ogg"};
const char* const shapeSpeech[ScuttlebuttRequest::LABEL_SHAPES] = {"KVB_RUD_0265.ogg", "KVB_RUD_0266.ogg",
                                                                   "KVB_RUD_0267.ogg"};

bool isRequest(int type) { return type >= 0 && type < Scuttlebutt::COUNT; }

// Checks the type before indexing, since a player without a request carries -1. A type outside the
// table is logged and answered with the effect sound, so the caller still gets a file name.
std::string lookUp(const char* const table[Scuttlebutt::COUNT], int type, const char* what)
{
    if (isRequest(type))
        return table[type];
    Debug::write(std::string("No ") + what + " for scuttlebutt request " + std::to_string(type) + "\n",
                 DebugLevel::Warning);
    return LimitEffect;
}

} // namespace

// Negative means a random draw. From 0 up it is an index among the current kid's requests, not a
// request number.
int ScuttlebuttRequest::scuttlebuttOverrideValue = -1;
// Negative means a random draw here as well; choose consults it just for the two requests that
// take a parameter.
int ScuttlebuttRequest::scuttlebuttCustomOverrideValue = -1;

const char* const ScuttlebuttRequest::scuttleText[Scuttlebutt::COUNT] = {
    "ZOZ_BODY_COLOR",    "ZOZ_BODY_PATTERN",   "ZOZ_FACE_EARS",   "ZOZ_FACE_HATS",   "ZOZ_FACE_WHISKERS",
    "ZOZ_SHIRT_LETTERS", "ZAD_BG_BUILDINGS",   "ZAD_BG_VEHICLES", "ZAD_BG_PLANTS",   "ZAD_HERO_ANIMAL",
    "ZAD_HERO_PERSON",   "ZAD_HERO_HATS",      "RUD_SMELL_FOOD",  "RUD_BOTTLE_TALL", "RUD_BOTTLE_SHORT",
    "RUD_BOTTLE_CURVY",  "RUD_BOTTLE_CORNERS", "RUD_LABEL_CUSTOM"};
const char* const ScuttlebuttRequest::colorScuttlebutt[4] = {"- Blue ", "- Brown ", "- Pink ", "- Yellow "};
const char* const ScuttlebuttRequest::labelScuttlebutt[3] = {": Circle", ": Triangle", ": Square"};
const char* const ScuttlebuttRequest::scuttlebuttCheatEnabledText[3] = {"Off", "Always Followed",
                                                                        "Always Not Followed"};

void ScuttlebuttRequest::clearOverrides()
{
    scuttlebuttOverrideValue = -1;
    scuttlebuttCustomOverrideValue = -1;
}

// Maps the three stages at which a request is chosen to a kid. Each lies before the serving stages
// of that kid's requests: 4 comes before 5, 7 and 9. Other stages give -1, on which choose leaves
// the player's request as it is.
int ScuttlebuttRequest::introKid(int stage)
{
    switch (stage)
    {
    case 4: return 0;
    case 15: return 1;
    case 26: return 2;
    default: return -1;
    }
}

void ScuttlebuttRequest::choose(VozidevUdevPlayer& player)
{
    const int kid = introKid(player.playStage);
    if (kid < 0)
        return;
    // The cast turns a negative subchapter into a huge number, so just 0, 1 and 2 pass. In that
    // part of chapter 0 the player has no request, and an older one is wiped.
    if (player.playingChapter == 0 && static_cast<unsigned>(player.playingSubchapter) <= 2)
    {
        player.scuttlebuttType = -1;
        player.scuttlebuttParam = -1;
        return;
    }
    // Drawn even when an override takes its place, so the override does not shift the sequence of
    // std::rand.
    const int r = std::rand();
    const int index = scuttlebuttOverrideValue >= 0 ? scuttlebuttOverrideValue : r % TYPES_OF_SCUTTLEBUTT;
    // The index runs within one kid's block of requests; adding the block's first type makes it a
    // request number.
    player.scuttlebuttType = firstTypeOf(kid) + index;

    int drawn = -1;
    if (player.scuttlebuttType == Scuttlebutt::RUD_LABEL_CUSTOM)
        drawn = Random<int>::intervalRandom(0, LABEL_SHAPES - 1);
    else if (player.scuttlebuttType == Scuttlebutt::ZOZ_BODY_COLOR)
        drawn = Random<int>::intervalRandom(0, COLORS - 1);
    else
    {
        // Clears the parameter, or one drawn for an earlier request would stay beside the new
        // type.
        player.scuttlebuttParam = -1;
        return;
    }
    // The override replaces the drawn value after the draw and applies to colours and label shapes
    // alike.
    player.scuttlebuttParam = scuttlebuttCustomOverrideValue >= 0 ? scuttlebuttCustomOverrideValue : drawn;
}

// The range check comes first because the type indexes the table; with -1 no stage serves. Each
// request has a single stage: request 2 is served at 7 and nowhere else.
bool ScuttlebuttRequest::servedAt(int stage, int type) { return isRequest(type) && servingStage[type] == stage; }

bool ScuttlebuttRequest::hasScuttlebutt(const VozidevUdevPlayer& player)
{
    return servedAt(player.playStage, player.scuttlebuttType);
}

// Selects the request's mask and tests the option's bit. For request 0 with parameter 1 the mask
// is {1, 2, 6, 7}, or 198: shifted by 2 it is 49, which is odd, so option 2 fulfils it; shifted by
// 3 it is 24, so option 3 does not.
bool ScuttlebuttRequest::satisfies(int type, int param, unsigned option)
{
    // The masks have eight bits, so an option above 7 can match nothing.
    if (!isRequest(type) || option > 7)
        return false;
    std::uint8_t fulfilling = requestOptions[type];
    // The table holds 0 for this request, so the mask comes from the parameter. A colour out of
    // range gives an empty mask that no option fulfils.
    if (type == Scuttlebutt::ZOZ_BODY_COLOR)
        fulfilling = param >= 0 && param < COLORS ? colourOptions[param] : 0;
    else if (type == Scuttlebutt::RUD_LABEL_CUSTOM)
    {
        Debug::assertion(param >= 0 && param < LABEL_SHAPES, "Custom label shape not in bounds");
        fulfilling = shapeOptions[param];
    }
    return (fulfilling >> option) & 1u;
}

bool ScuttlebuttRequest::satisfiesScuttlebutt(const VozidevUdevPlayer& player, unsigned option)
{
    return satisfies(player.scuttlebuttType, player.scuttlebuttParam, option);
}

std::string ScuttlebuttRequest::getScuttlebuttInitialSpeech(int type)
{
    return lookUp(initialSpeech, type, "announcement");
}

std::string ScuttlebuttRequest::getScuttlebuttHintSpeech(int type) { return lookUp(hintSpeech, type, "reminder"); }

std::string ScuttlebuttRequest::getScuttlebuttCustomSpeech(int type, int param)
{
    if (type == Scuttlebutt::ZOZ_BODY_COLOR && param >= 0 && param < COLORS)
        return colourSpeech[param];
    if (type == Scuttlebutt::RUD_LABEL_CUSTOM && param >= 0 && param < LABEL_SHAPES)
        return shapeSpeech[param];
    // Requests without a parameter have no such line and get the effect quietly; a warning is due
    // just for the two that should have had one.
    if (type == Scuttlebutt::ZOZ_BODY_COLOR || type == Scuttlebutt::RUD_LABEL_CUSTOM)
        Debug::write("No speech for parameter " + std::to_string(param) + " of scuttlebutt request " +
                         std::to_string(type) + "\n",
                     DebugLevel::Warning);
    return LimitEffect;
}

} // namespace Vandrel
