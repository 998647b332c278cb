// The story's play stages: which screen each stage builds, with which arguments, and
// whether it is pushed over the main menu or takes the current screen's place.

#include "PlayerFixture.h"

#include "Vandrel/Shell/KidPickerMenuState.h"
#include "Vandrel/Shell/StageScreens.h"
#include "Vandrel/Shell/StandInState.h"
#include "Vandrel/Shell/VozidevUdevGameState.h"

using namespace Vandrel;

namespace
{

// Sets a stage on the current player's record, lets StageScreens build its screen and turns the
// result into text, so that a whole stage can be checked against one string. The screen is built
// but not pushed, and it is gone when screenAt() returns.
class StageTable : public PlayerFixture
{
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        // Fetched only after the base has set up. The pointer is not owned: TearDown() resets
        // currentPlayer before the base cleans up, and it must not be used after that.
        player = VozidevUdevPlayer::getCurrentPlayerData();
    }
    void TearDown() override
    {
        VozidevUdevPlayer::currentPlayer.reset();
        PlayerFixture::TearDown();
    }

    // "Type(arguments)" of the stage's screen as a stand-in lists them, or the type alone.
    std::string screenAt(int stage, StageScreens::Placement& placement)
    {
        player->playStage = stage;
        StageScreens::Stage built = StageScreens::forStage(*player);
        // Written before the check for a screen, so the caller gets a placement even for stage 0,
        // which builds nothing.
        placement = built.placement;
        if (!built.screen)
            return "";
        EXPECT_TRUE(built.screen->getType().isDerived(VozidevUdevGameState::RuntimeType)) << stage;
        if (const StandInState* standIn = dynamic_cast<const StandInState*>(built.screen.get()))
        {
            EXPECT_EQ(stage, standIn->stage);
            return "Vandrel." + standIn->describe();
        }
        if (const KidPickerMenuState* picker = dynamic_cast<const KidPickerMenuState*>(built.screen.get()))
            return "Vandrel.KidPickerMenuState(" + std::to_string(picker->kidMode) + ")";
        return built.screen->getType().getName();
    }

    VozidevUdevPlayer* player = nullptr;
};

struct StageRow
{
    int stage;
    std::string screen;
    StageScreens::Placement placement;
};

} // namespace

TEST_F(StageTable, EachStageBuildsItsScreen)
{
    // Both count from zero, while the file names count from one: chapter 1 and subchapter 2 give
    // "2.3". The same values come back unchanged as the store's second argument, 1, and the kid
    // picker's mode, 2.
    player->playingChapter = 1;
    player->playingSubchapter = 2;
    const StageScreens::Placement R = StageScreens::Replace;
    // Stages 1 and 2 build the same screen and differ only in placement. Each of the three kids
    // has an intro, games, a poster reward, a poster game, a store and an outro, but the games
    // come in a different order for each, so one kid's rows cannot be worked out from another's.
    const StageRow rows[] = {
        {0, "", StageScreens::PopOnly},
        {1, "Vandrel.SubchapterPickerMenuState()", StageScreens::Push},
        {2, "Vandrel.SubchapterPickerMenuState()", R},
        {3, "Vandrel.KidPickerMenuState(2)", R},
        {4, "Vandrel.NISTestGameState(\"data/NIS_2.3_zoz_intro.json\")", R},
        {5, "Vandrel.PickerMenuState(\"zoz\", \"fill\")", R},
        {6, "Vandrel.FillZozGameState()", R},
        {7, "Vandrel.PickerMenuState(\"zoz\", \"multiplechoice\")", R},
        {8, "Vandrel.MultipleChoiceZozGameState()", R},
        {9, "Vandrel.PickerMenuState(\"zoz\", \"pattern\")", R},
        {10, "Vandrel.PatternZozGameState()", R},
        {11, "Vandrel.PosterRewardState()", R},
        {12, "Vandrel.PosterGameState()", R},
        {13, "Vandrel.SellItState(0, 1)", R},
        {14, "Vandrel.NISTestGameState(\"data/NIS_2.3_zoz_outro.json\")", R},
        {15, "Vandrel.NISTestGameState(\"data/NIS_2.3_zad_intro.json\")", R},
        {16, "Vandrel.PickerMenuState(\"zad\", \"pattern\")", R},
        {17, "Vandrel.PatternZadGameState()", R},
        {18, "Vandrel.PickerMenuState(\"zad\", \"multiplechoice\")", R},
        {19, "Vandrel.MultipleChoiceZadGameState()", R},
        {20, "Vandrel.PickerMenuState(\"zad\", \"fill\")", R},
        {21, "Vandrel.FillZadGameState()", R},
        {22, "Vandrel.PosterRewardState()", R},
        {23, "Vandrel.PosterGameState()", R},
        {24, "Vandrel.SellItState(1, 1)", R},
        {25, "Vandrel.NISTestGameState(\"data/NIS_2.3_zad_outro.json\")", R},
        {26, "Vandrel.NISTestGameState(\"data/NIS_2.3_rud_intro.json\")", R},
        {27, "Vandrel.PickerMenuState(\"rud\", \"multiplechoice\")", R},
        {28, "Vandrel.MultipleChoiceRudGameState()", R},
        {29, "Vandrel.PickerMenuState(\"rud\", \"fill\")", R},
        {30, "Vandrel.FillRudGameState()", R},
        {31, "Vandrel.PickerMenuState(\"rud\", \"label\")", R},
        {32, "Vandrel.PosterRewardState()", R},
        {33, "Vandrel.PosterGameState()", R},
        {34, "Vandrel.SellItState(2, 1)", R},
        {35, "Vandrel.NISTestGameState(\"data/NIS_2.3_rud_outro.json\")", R},
    };
    for (const StageRow& row : rows)
    {
        // Left unset here and filled by screenAt(), so the placement has to be compared in a
        // statement after that call.
        StageScreens::Placement placement;
        EXPECT_EQ(row.screen, screenAt(row.stage, placement)) << "stage " << row.stage;
        EXPECT_EQ(row.placement, placement) << "stage " << row.stage;
    }
}

TEST_F(StageTable, TheKidPickerAndTheStoreFollowTheRecord)
{
    StageScreens::Placement placement;
    player->playingChapter = 0;
    player->playingSubchapter = 1;
    EXPECT_EQ("Vandrel.KidPickerMenuState(1)", screenAt(3, placement)) << "one kid, by the subchapter";
    // Any score in the third subchapter of this chapter is enough: the mode goes from 1, the
    // subchapter being played, to 3, although playingSubchapter has not changed.
    player->highScore[0][2] = 1200;
    EXPECT_EQ("Vandrel.KidPickerMenuState(3)", screenAt(3, placement)) << "all three once the third is done";

    player->playingChapter = 2;
    EXPECT_EQ("Vandrel.SellItState(0, 2)", screenAt(13, placement)) << "Zoz's store in the nursery";
    player->playingSubchapter = 0;
    player->playingChapter = 0;
    EXPECT_EQ("Vandrel.NISTestGameState(\"data/NIS_1.1_rud_outro.json\")", screenAt(35, placement));
}

TEST_F(StageTable, AnAddedScreenTakesTheStandInsPlaceWithTheSameArguments)
{
    // The layers' screens are known here by their run-time type names alone. `asked`:
    // the file, kid, game, seller and place the builder was handed.
    struct Row
    {
        int stage;
        const char* type;
        // Five fields parted by bars, empty where the screen takes no such argument. "|||1|2" is
        // no file, kid or game, then seller 1 and background 2, the chapter set below.
        const char* asked;
    };
    const Row rows[] = {
        {29, "Vandrel.PickerMenuState", "|rud|fill|0|0"},
        {24, "Vandrel.SellItState", "|||1|2"},
        {15, "Vandrel.NISTestGameState", "data/NIS_3.2_zad_intro.json|||0|0"},
        {30, "Vandrel.FillRudGameState", "|||0|0"},
    };
    player->playingChapter = 2;
    player->playingSubchapter = 1;
    for (const Row& row : rows)
    {
        // Static so that the builder can write to it without a capture. It outlives each round,
        // which is why it is reset before every build.
        static std::string asked;
        const Rtti type(row.type, &VozidevUdevGameState::RuntimeType);
        StageScreens::add(type,
                          [](const StageScreens::Arguments& arguments) -> GameState*
                          {
                              asked = arguments.file + "|" + arguments.kid + "|" + arguments.game + "|" +
                                      std::to_string(int(arguments.seller)) + "|" +
                                      std::to_string(arguments.background);
                              return new VozidevUdevGameState();
                          });
        StageScreens::Placement placement;
        asked = "not built";
        EXPECT_EQ("Vandrel.VozidevUdevGameState", screenAt(row.stage, placement)) << row.type;
        EXPECT_EQ(row.asked, asked) << row.type;

        // A null builder takes the added one away again. Left in place, it would go on answering
        // for this screen in later tests.
        StageScreens::add(type, nullptr);
        EXPECT_EQ(row.type, screenAt(row.stage, placement).substr(0, std::string(row.type).size()))
            << "the stand-in again";
    }
}

TEST_F(StageTable, AScreenNoStageOpensCannotBeAdded)
{
    const Rtti unknown("Vandrel.NoSuchGameState", &VozidevUdevGameState::RuntimeType);
    // The unknown type is refused even with a null builder, so taking away is checked like adding.
    // The death happens in a child process and leaves the table here as it was.
    EXPECT_DEATH(StageScreens::add(unknown, nullptr), "No stage opens the screen Vandrel.NoSuchGameState");
}

TEST_F(StageTable, TheDeveloperMenuIsMadeInTheSamePlace)
{
    std::unique_ptr<GameState> menu(StageScreens::makeCheatMenu());
    EXPECT_EQ("Vandrel.CheatMenuState", menu->getType().getName());
    EXPECT_TRUE(menu->getType().isDerived(VozidevUdevGameState::RuntimeType));
}

TEST_F(StageTable, StagesOutsideTheStoryEndTheProgram)
{
    VozidevUdevGameState screen;
    // The story runs from 0 to 35, so -1 and 36 are its nearest neighbours on either side.
    for (int stage : {-1, 36, 37, 100})
    {
        player->playStage = stage;
        EXPECT_DEATH(screen.gotoGameStage(), "Play stage not handled") << stage;
    }
    player->playStage = 35;
    screen.incrementGameStage();
    EXPECT_EQ(36, player->playStage) << "36 is allowed, though it has no screen";
    // Runs in a child process, so the stage here is still 36 for the last check.
    EXPECT_DEATH(screen.incrementGameStage(), "Play stage is out of bounds");
    // singleStage alone would be a reason not to advance; with keepGoing also set the call still
    // goes on to the next stage, and from 36 that ends the program.
    player->singleStage = true;
    player->keepGoing = true;
    EXPECT_DEATH(screen.AdvanceToNextGameStage(), "Play stage is out of bounds") << "keepGoing advances as usual";
}

TEST_F(StageTable, TheKidPickerTakesAnOddKidModeAsAllThreeAndNeedsAKidToConfirm)
{
    // Empties the log first, so the count below covers only what the picker built next has
    // written.
    MessageLog::take();
    KidPickerMenuState odd(7);
    EXPECT_EQ(3, odd.kidMode);
    EXPECT_EQ(1u, MessageLog::count(MessageLog::take(), "kid mode 7 is not 0 to 3", DebugLevel::Warning));

    KidPickerMenuState picker(1);
    UIEventArgs badge = UIEventArgs();
    // The picker was just built and no kid has been chosen, so confirming has no valid index to
    // work with and ends the program.
    EXPECT_DEATH(picker.confirmCallback(badge), "index is out of bounds");
}
