#include "Vandrel/Shell/StageScreens.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Shell/KidPickerMenuState.h"
#include "Vandrel/Shell/StandInState.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <map>
#include <utility>

namespace Vandrel
{

namespace
{

// The screens of the layers above the shell, which stages and keys open.
#define STOOD_IN_SCREENS(SCREEN)                                                                                       \
    SCREEN(SubchapterPickerMenuState)                                                                                  \
    SCREEN(NISTestGameState)                                                                                           \
    SCREEN(CheatMenuState)                                                                                             \
    SCREEN(PickerMenuState)                                                                                            \
    SCREEN(FillZozGameState)                                                                                           \
    SCREEN(FillZadGameState)                                                                                           \
    SCREEN(FillRudGameState)                                                                                           \
    SCREEN(MultipleChoiceZozGameState)                                                                                 \
    SCREEN(MultipleChoiceZadGameState)                                                                                 \
    SCREEN(MultipleChoiceRudGameState)                                                                                 \
    SCREEN(PatternZozGameState)                                                                                        \
    SCREEN(PatternZadGameState)                                                                                        \
    SCREEN(PosterRewardState)                                                                                          \
    SCREEN(PosterGameState)                                                                                            \
    SCREEN(SellItState)                                                                                                \
    SCREEN(MathTestState)                                                                                              \
    SCREEN(SellItCheatState)

// The run-time types the stand-ins report: the names of the real screens' own records.
#define STOOD_IN(Class) const Rtti Class##Type("Vandrel." #Class, &VozidevUdevGameState::RuntimeType);
// Each listed name becomes one constant here: SellItState gives SellItStateType, named
// "Vandrel.SellItState", with VozidevUdevGameState's type as its parent. The names have to match
// the real screens' names exactly, since add() and built() compare by name.
STOOD_IN_SCREENS(STOOD_IN)
#undef STOOD_IN

// The layers' screens added so far, by run-time type name.
std::map<std::string, StageScreens::Builder>& added()
{
    // Created on the first call and then shared by add() and built(). It is returned by reference
    // so that what add() stores is what built() finds.
    static std::map<std::string, StageScreens::Builder> screens;
    return screens;
}

bool standsIn(const std::string& name)
{
#define ADDRESS(Class) &Class##Type,
    // The same list gives the addresses, so a screen added to STOOD_IN_SCREENS is accepted by
    // add() without a change here.
    static const Rtti* const stoodIn[] = {STOOD_IN_SCREENS(ADDRESS)};
#undef ADDRESS
    // Names are compared, not addresses: a layer passes its own Rtti object, which is a different
    // object from the constant of the same name above.
    for (const Rtti* type : stoodIn)
        if (type->getName() == name)
            return true;
    return false;
}

// The layer's own screen, or the stand-in while no layer has added one.
GameState* built(const Rtti& stoodIn, const std::string& described, StandInState::Leave leave,
                 const StageScreens::Arguments& arguments = StageScreens::Arguments())
{
    const auto screen = added().find(stoodIn.getName());
    return screen != added().end() ? screen->second(arguments) : new StandInState(stoodIn, described, leave);
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

GameState* cutscene(const VozidevUdevPlayer& player)
{
    return StageScreens::makeCutscene(StageScreens::cutsceneFile(player));
}

// The kid picker offers all three kids once the chapter's third subchapter is done,
// else the kid of the playing subchapter.
int kidPickerKids(const VozidevUdevPlayer& player)
{
    // The result goes straight to the kid picker. Subchapters count from 0, as cutsceneFile()
    // shows by adding 1, so with three of them 3 cannot be mistaken for a single kid's number.
    return player.getHighScore(0, 2) != 0 ? 3 : player.playingSubchapter;
}

// The screen of stages 1 to 35.
GameState* screenOf(const VozidevUdevPlayer& player)
{
    const int chapter = player.playingChapter;
    // The stages run in three blocks, 4 to 14 for zoz, 15 to 25 for zad and 26 to 35 for rud. Each
    // block opens with a cutscene, goes through pickers and games, then the poster reward, the
    // poster game and the selling screen, and closes with a cutscene. The order of the games
    // differs from block to block.
    switch (player.playStage)
    {
    case 1:
    case 2: return StageScreens::makeSubchapterPicker();
    case 3: return StageScreens::makeKidPicker(kidPickerKids(player));
    case 4: return cutscene(player);
    case 5: return StageScreens::makePicker("zoz", "fill");
    case 6: return StageScreens::makeFillZoz();
    case 7: return StageScreens::makePicker("zoz", "multiplechoice");
    case 8: return StageScreens::makeMultipleChoiceZoz();
    case 9: return StageScreens::makePicker("zoz", "pattern");
    case 10: return StageScreens::makePatternZoz();
    case 11:
    case 22:
    case 32: return StageScreens::makePosterReward();
    case 12:
    case 23:
    case 33: return StageScreens::makePosterGame();
    // The chapter serves as the background number of the selling screen.
    case 13: return StageScreens::makeSellIt(GameCharacter::Zoz, chapter);
    case 14: return cutscene(player);
    case 15: return cutscene(player);
    case 16: return StageScreens::makePicker("zad", "pattern");
    case 17: return StageScreens::makePatternZad();
    case 18: return StageScreens::makePicker("zad", "multiplechoice");
    case 19: return StageScreens::makeMultipleChoiceZad();
    case 20: return StageScreens::makePicker("zad", "fill");
    case 21: return StageScreens::makeFillZad();
    case 24: return StageScreens::makeSellIt(GameCharacter::Zad, chapter);
    case 25: return cutscene(player);
    case 26: return cutscene(player);
    case 27: return StageScreens::makePicker("rud", "multiplechoice");
    case 28: return StageScreens::makeMultipleChoiceRud();
    case 29: return StageScreens::makePicker("rud", "fill");
    case 30: return StageScreens::makeFillRud();
    case 31: return StageScreens::makePicker("rud", "label");
    case 34: return StageScreens::makeSellIt(GameCharacter::Rud, chapter);
    case 35: return cutscene(player);
    // Stage 0 has no screen, and forStage() answers it before calling here.
    default: return nullptr;
    }
}

} // namespace

std::string StageScreens::cutsceneFile(int chapter, int subchapter, const std::string& part)
{
    // Chapter and subchapter count from 0 but the file names count from 1: chapter 0, subchapter 2
    // and "zoz_intro.json" give "data/NIS_1.3_zoz_intro.json".
    return "data/NIS_" + std::to_string(chapter + 1) + "." + std::to_string(subchapter + 1) + "_" + part;
}

std::string StageScreens::cutsceneFile(const VozidevUdevPlayer& player)
{
    const char* part = nullptr;
    // These six stages have to stay the same as those for which screenOf() calls cutscene(). A
    // cutscene stage added there alone would get an empty file name from the default case.
    switch (player.playStage)
    {
    case 4: part = "zoz_intro.json"; break;
    case 14: part = "zoz_outro.json"; break;
    case 15: part = "zad_intro.json"; break;
    case 25: part = "zad_outro.json"; break;
    case 26: part = "rud_intro.json"; break;
    case 35: part = "rud_outro.json"; break;
    default: return std::string();
    }
    return cutsceneFile(player.playingChapter, player.playingSubchapter, part);
}

StageScreens::Stage StageScreens::forStage(const VozidevUdevPlayer& player)
{
    const int stage = player.playStage;
    Debug::assertion(stage >= 0 && stage <= 35, "Play stage not handled");
    // Stage 0 means leaving without a successor: the screen is null, and PopOnly tells
    // gotoGameStage() to pop without using it.
    if (stage == 0)
        return Stage{nullptr, PopOnly};
    // Stage 1 goes on top of the current screen, which stays to be returned to; the later stages
    // take the current screen's place, so the stack does not grow with the story. The unique_ptr
    // owns the new screen until the caller releases it.
    return Stage{std::unique_ptr<GameState>(screenOf(player)), stage == 1 ? Push : Replace};
}

void StageScreens::add(const Rtti& screen, Builder builder)
{
    // A name outside the list would be stored but never looked up, so it is caught here. The kid
    // picker is not in the list, because makeKidPicker() builds it directly.
    Debug::assertion(standsIn(screen.getName()), "No stage opens the screen " + screen.getName());
    if (builder)
        added()[screen.getName()] = std::move(builder);
    else
        added().erase(screen.getName());
}

GameState* StageScreens::makeSubchapterPicker()
{
    return built(SubchapterPickerMenuStateType, "", StandInState::Advance);
}

GameState* StageScreens::makeKidPicker(int kids) { return new KidPickerMenuState(kids); }

GameState* StageScreens::makeCutscene(const std::string& file)
{
    Arguments arguments;
    arguments.file = file;
    return built(NISTestGameStateType, quoted(file), StandInState::Cutscene, arguments);
}

GameState* StageScreens::makePicker(const std::string& kid, const std::string& game)
{
    Arguments arguments;
    arguments.kid = kid;
    arguments.game = game;
    return built(PickerMenuStateType, quoted(kid) + ", " + quoted(game), StandInState::Advance, arguments);
}

GameState* StageScreens::makeFillZoz() { return built(FillZozGameStateType, "", StandInState::Advance); }

GameState* StageScreens::makeFillZad() { return built(FillZadGameStateType, "", StandInState::Advance); }

GameState* StageScreens::makeFillRud() { return built(FillRudGameStateType, "", StandInState::Advance); }

GameState* StageScreens::makeMultipleChoiceZoz()
{
    return built(MultipleChoiceZozGameStateType, "", StandInState::Advance);
}

GameState* StageScreens::makeMultipleChoiceZad()
{
    return built(MultipleChoiceZadGameStateType, "", StandInState::Advance);
}

GameState* StageScreens::makeMultipleChoiceRud()
{
    return built(MultipleChoiceRudGameStateType, "", StandInState::Advance);
}

GameState* StageScreens::makePatternZoz() { return built(PatternZozGameStateType, "", StandInState::Advance); }

GameState* StageScreens::makePatternZad() { return built(PatternZadGameStateType, "", StandInState::Advance); }

GameState* StageScreens::makePosterReward() { return built(PosterRewardStateType, "", StandInState::Advance); }

GameState* StageScreens::makePosterGame() { return built(PosterGameStateType, "", StandInState::Advance); }

GameState* StageScreens::makeSellIt(GameCharacter::Type seller, int background)
{
    Arguments arguments;
    arguments.seller = seller;
    arguments.background = background;
    return built(SellItStateType, std::to_string(int(seller)) + ", " + std::to_string(background),
                 StandInState::Advance, arguments);
}

GameState* StageScreens::makeMathTest() { return built(MathTestStateType, "", StandInState::Pop); }

GameState* StageScreens::makeSellItCheat() { return built(SellItCheatStateType, "", StandInState::Pop); }

GameState* StageScreens::makeCheatMenu() { return built(CheatMenuStateType, "", StandInState::Pop); }

} // namespace Vandrel
