#pragma once
// PickerData is one option picker's entry of "data/picker_data.json": the options with
// their pictures, values and unlock counts, the grid's margins, the characters on
// screen and the narration. Reading checks the entry and keeps only what the picker can
// use, each fault a problem line naming the entry: an option whose value lies outside
// the unlock table is left out (all of them when the entry's "game_idx" does), a script
// line that is not a file and a character is skipped, and short lists are reported and
// played as far as they go. The asset build refuses a file with any problem, with the
// same reader.
//
// Also the picker's rules that depend only on the data: the kid and pick slot of a
// picker, the unlock rule, the colour suffix of the face pictures and the choice of the
// "_mod" scripts.
//
// Plain data: no engine, no scene; the asset build links it too.

#include "NRX/Value.h"

#include <string>
#include <vector>

namespace Vandrel
{

class PickerData
{
public:
    static const int kPickers = 9;      // rows of the player's unlock table
    static const int kOptionValues = 8; // its columns
    static const int kMargins = 8;
    // Lines the how-to-play needs for its demonstration, and the idle reminders read.
    static const int kHowToPlayLines = 3;
    static const int kIdleHints = 3;
    static const int kOptionEffects = 3;
    static const int kRobotLines = 6;

    struct Line
    {
        std::string file;
        int character; // index into `characters`, or -1
    };
    typedef std::vector<Line> Script;

    struct Option
    {
        int position; // in the entry's "option" array: the grid place
        std::string image;
        int enumVal;
        int lockCount;
        int micromod; // -1 ordinary; otherwise unlocked only by a micro-download
        std::string audio;
        std::vector<std::string> effects; // "option_sfx" of the position (Zad's fill picker)
    };

    // The entry `key` of the file at `path`; false (with a problem) when the file cannot
    // be read or has no such entry.
    bool read(const std::string& path, const std::string& key);
    void readEntry(const NRX::Value& entry, const std::string& key);

    // 0 Zoz, 1 Zad, 2 Rud for game_idx 0 to 8; -1 outside.
    static int kidOf(int gameIdx);
    static int slotOf(int gameIdx) { return gameIdx % 3; }
    // The unlock state (0 locked, 1 new, 2 unlocked) an option gets when the picker loads.
    static int unlockState(int current, int micromod, int kidPlayCount, int lockCount);
    // "_blue", "_brown", ... by the body colour picked in slot 0.
    static const char* colourSuffix(int bodyColour);
    static const char* const kColourSuffixes[5];
    // Zad's pickers with the robot micromod on speak the "_mod" scripts.
    static bool usesRobotScripts(int gameIdx, bool robotOn);
    // The picture of an option: "picker_<key>/<image><suffix>.png".
    std::string picture(const Option& option, int bodyColour) const;

    // Every sound and picture name the entry names (pictures in every colour where the
    // entry colours them), for the asset build.
    std::vector<std::string> sounds() const;
    std::vector<std::string> pictures() const;

    std::string key;
    int gameIdx = -1;
    std::vector<Option> options;
    int margins[kMargins] = {};
    std::vector<std::string> characters;
    std::string lockedOption;
    std::string newOption;
    Script introScript;
    Script introScriptMod;
    std::vector<Script> subintroSpeech;
    std::vector<Script> subintroSpeechMod;
    std::vector<std::string> howToPlay;
    std::vector<std::string> idleHints;
    std::vector<Script> confirmSpeech;
    std::vector<std::string> confirmSpeechMod;

    std::vector<std::string> problems;

private:
    void problem(const std::string& message);
    std::string text(const NRX::Value& entry, const char* name, bool needed);
    std::vector<std::string> texts(const NRX::Value& entry, const char* name, unsigned minimum, bool needed);
    Script script(const NRX::Value& lines, const std::string& where);
    std::vector<Script> scripts(const NRX::Value& entry, const char* name, bool needed);
    void readOptions(const NRX::Value& entry);
};

} // namespace Vandrel
