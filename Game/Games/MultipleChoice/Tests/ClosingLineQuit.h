#pragma once
// A yes to the quit question just before a multiple-choice game's closing line ends must
// leave the story where it was: the goodbye, not the line's end, decides where the child
// goes. Shared by the games' tests: `start` makes the game at a waiting first question,
// the developer's losing key ends its round on the one closing line `closingLine`.

#include "GameBench.h"

#include "Vandrel/Framework/Application.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include "CButtonEventQueue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

template <class Game>
void expectAYesAsTheClosingLineEndsToLeaveTheStory(GameBench& bench, const std::function<Game*()>& start,
                                                   const std::string& closingLine, int stage)
{
    Vandrel::VozidevUdevPlayer* record = bench.player();
    Game* game = nullptr;
    const auto toClosingLine = [&]
    {
        record->playStage = stage;
        game = start();
        ASSERT_TRUE(game);
        record->cheatsEnabled = true;
        const std::size_t mark = bench.soundMark();
        bench.pressAndRelease(Vandrel::Application::isHalvix() ? 0x2 : 0x8); // all wrong
        ASSERT_TRUE(bench.waitForLine(closingLine, mark));
    };
    toClosingLine();
    const std::uint64_t begun = bench.nowMs();
    ASSERT_TRUE(bench.waitUntil([&] { return !bench.lineSounding(); }, "the closing line's end", 600));
    const std::uint64_t length = bench.nowMs() - begun;
    ASSERT_TRUE(bench.waitUntil([&] { return bench.top() != game; }, "the story on", 600));
    EXPECT_EQ(record->playStage, stage + 1);

    toClosingLine();
    bench.runFor(unsigned(length) - 150);
    bench.pressAndRelease(Tovarin::Quenta::kButtonHome);
    ASSERT_TRUE(game->quitQuestion().isShown());
    bench.touchObject(*game->quitQuestion().dialogBox()->yesButton);
    ASSERT_TRUE(bench.waitUntil([&] { return bench.top() != game; }, "the screen left", 3000));
    EXPECT_EQ(record->playStage, stage);
}
