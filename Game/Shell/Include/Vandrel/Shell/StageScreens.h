#pragma once
// StageScreens builds the screens that the story's play stages and the main menu's
// developer key open: one function per screen class, taking that class's arguments, and
// the table from play stage to screen. A screen that is not built yet is a stand-in
// (StandInState) reporting its class's run-time type. The screens of the layers above
// the shell (the chapter flow and the games) are not known here: each layer adds its
// screens by their run-time types (`add()`) from its own install() when the game module
// starts, and until then (and in the shell's own tests) their functions return the
// stand-ins.

#include "Vandrel/Shell/GameCharacter.h"

#include <functional>
#include <memory>
#include <string>

namespace Vandrel
{

class GameState;
class Rtti;
class VozidevUdevPlayer;

class StageScreens
{
public:
    // How gotoGameStage puts a stage's screen in place.
    enum Placement
    {
        PopOnly, // stage 0: no screen; the story screen pops back to the main menu
        Push,    // stage 1: over the main menu
        Replace  // stages 2 to 35: in place of the current story screen
    };

    struct Stage
    {
        std::unique_ptr<GameState> screen; // empty for PopOnly
        Placement placement;
    };

    // What a stage hands the screen it opens; each builder reads the fields its
    // screen's constructor takes.
    struct Arguments
    {
        std::string file;                                // a cutscene's script
        std::string kid, game;                           // an option picker's
        GameCharacter::Type seller = GameCharacter::Zoz; // the store's seller
        int background = 0;                              // and its place
    };
    using Builder = std::function<GameState*(const Arguments&)>;

    // Puts a layer's screen in the place of the stand-in of the same run-time type name;
    // an empty builder brings the stand-in back. Fatal for a type no stage or key opens.
    // Frame thread, before the first screen is pushed; read only afterwards.
    static void add(const Rtti& screen, Builder builder);

    // The screen of the record's play stage, from its playing chapter and subchapter;
    // fatal ("Play stage not handled") outside 0 to 35.
    static Stage forStage(const VozidevUdevPlayer& player);

    // "data/NIS_<chapter + 1>.<subchapter + 1>_<part>": a cutscene script's name.
    static std::string cutsceneFile(int chapter, int subchapter, const std::string& part);
    // The script of the record's play stage (4, 14, 15, 25, 26, 35: a kid's intro or
    // outro) in its playing chapter and subchapter; "" at any other stage.
    static std::string cutsceneFile(const VozidevUdevPlayer& player);

    static GameState* makeSubchapterPicker();
    // `kids`: 0, 1 and 2 offer one kid each (Zoz, Rud, Zad), 3 all three.
    static GameState* makeKidPicker(int kids);
    // The cutscene of the script `file` ("data/NIS_1.1_zoz_intro.json").
    static GameState* makeCutscene(const std::string& file);
    // kid "zoz", "zad" or "rud"; game "fill", "multiplechoice", "pattern" or "label".
    static GameState* makePicker(const std::string& kid, const std::string& game);
    static GameState* makeFillZoz();
    static GameState* makeFillZad();
    static GameState* makeFillRud();
    static GameState* makeMultipleChoiceZoz();
    static GameState* makeMultipleChoiceZad();
    static GameState* makeMultipleChoiceRud();
    static GameState* makePatternZoz();
    static GameState* makePatternZad();
    static GameState* makePosterReward();
    static GameState* makePosterGame();
    // `background`: the store's place, which is the playing chapter.
    static GameState* makeSellIt(GameCharacter::Type seller, int background);
    // The change-making game on a screen of its own.
    static GameState* makeMathTest();
    // The store's developer menu.
    static GameState* makeSellItCheat();
    // The developer jump menu, which the main menu pushes.
    static GameState* makeCheatMenu();
};

} // namespace Vandrel
