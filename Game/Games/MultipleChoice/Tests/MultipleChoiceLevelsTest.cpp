// The multiple-choice level files as the games load them: a missing or refused file is
// reported with its name and rule and gives the built-in safe level; the rules are each
// game's own; only the first element of "level" is read.

#include "BadLevelFixtures.h"
#include "MessageLog.h"

#include "Vandrel/MultipleChoice/MultipleChoiceGame.h"

#include <gtest/gtest.h>

using namespace Vandrel;

namespace
{

const MultipleChoiceLevels::Game& gameNamed(const std::string& name)
{
    return name == "Zad" ? MultipleChoiceLevels::zad() : MultipleChoiceLevels::zoz();
}

void expectSafe(const MultipleChoiceStruct& level)
{
    EXPECT_EQ(level.choices, 5);
    EXPECT_EQ(level.startingNumber, 1);
    EXPECT_EQ(level.numLabeled, 5);
    EXPECT_EQ(level.questionType, 6);
}

} // namespace

TEST(MultipleChoiceLevelFiles, ARefusedFileIsNamedAndTheSafeLevelPlays)
{
    std::vector<BadLevelFixture> cases = badLevelFixtures();
    cases.push_back({"nowhere.json", "Zad", "it cannot be read"});
    MessageLog::take();
    for (const BadLevelFixture& c : cases)
    {
        SCOPED_TRACE(c.file);
        const std::string path = MC_FIXTURES + c.file;
        MultipleChoiceStruct level;
        EXPECT_FALSE(MultipleChoiceGame::readLevel(path, gameNamed(c.game), level));
        expectSafe(level);
        EXPECT_EQ(MessageLog::count(MessageLog::take(), path + " refused: " + c.rule + ";", 4), 1u);
    }
}

TEST(MultipleChoiceLevelFiles, TheRulesAreEachGamesOwn)
{
    // Three answers are room enough for Zad's three questions, not for Zoz's four.
    MultipleChoiceStruct level;
    EXPECT_TRUE(MultipleChoiceGame::readLevel(MC_FIXTURES "three_answers.json", MultipleChoiceLevels::zad(), level));
    EXPECT_EQ(level.questionType, 5);
    EXPECT_FALSE(MultipleChoiceGame::readLevel(MC_FIXTURES "three_answers.json", MultipleChoiceLevels::zoz(), level));
}

TEST(MultipleChoiceLevelFiles, OnlyTheFirstElementOfLevelIsRead)
{
    MessageLog::take();
    MultipleChoiceStruct level;
    EXPECT_TRUE(MultipleChoiceGame::readLevel(MC_FIXTURES "several_elements.json", MultipleChoiceLevels::zoz(), level));
    EXPECT_EQ(level.choices, 10);
    EXPECT_EQ(level.startingNumber, 21);
    EXPECT_EQ(level.numLabeled, 4);
    EXPECT_EQ(level.questionType, 11);
    EXPECT_TRUE(MessageLog::take().empty());
}
