#pragma once
// GameBench plays one game screen on the product bench the way a child meets it: the
// player's level, sublevel, tutorial flags and picks for that game are set before the
// screen is pushed; buttons are pressed through the touch queue where they show; and the
// test follows what the game did by what was heard and logged, not by the frame on
// which it happened.
//
//   GameBench bench;
//   GameBench::Setup setup{GameCharacter::Zoz, LS_Game::Fill};
//   setup.tutorials = {{2, true}, {3, true}};
//   FillZozGameState* game = bench.start(new FillZozGameState(), setup);
//   ASSERT_TRUE(bench.waitForRecord("CorrectAnswer"));
//   EXPECT_TRUE(bench.heardSince(mark, "KVB_BN_0044.ogg"));
//
// What was asked comes from the game (its accessor or its records), never from the seed.

#include "ProductBench.h"

#include "LogRecordFinder.h"

#include "Vandrel/Shell/GameCharacter.h"
#include "Vandrel/Shell/LS_Game.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class GameBench : public ProductBench
{
public:
    struct Setup
    {
        Vandrel::GameCharacter::Type kid;
        Vandrel::LS_Game::Type game;
        int level = 0;
        int sublevel = 0;
        std::vector<std::pair<int, bool>> tutorials; // flag, heard
        std::vector<int> picks;                      // from the first; the rest stay as they are
    };

    GameBench() : GameBench(Options()) {}
    explicit GameBench(const Options& options);

    // Sets the player up for the game, then pushes `state` (the stack takes it) until it
    // is on top and begun; null, with a failure added, when it does not get there.
    template <class State>
    State* start(State* state, const Setup& setup, int frameLimit = 600)
    {
        return startState(state, setup, frameLimit) ? state : nullptr;
    }

    // A finger down and lifted on the object named `name` where it shows now, through
    // the touch queue as on the device; fails naming the buttons shown when none is.
    testing::AssertionResult press(const std::string& name);
    using ProductBench::press;

    // The sounds started so far: a mark to read the later ones from.
    std::size_t soundMark() const { return soundsStarted().size(); }
    // Whether `file` was started from `mark` on.
    bool heardSince(std::size_t mark, const std::string& file) const;
    // Frames until `file` has been started from `mark` on.
    testing::AssertionResult waitForLine(const std::string& file, std::size_t mark = 0, int frameLimit = 600);

    // The usage-log records of `name`, oldest first.
    std::vector<Json::Value> records(const std::string& name) const;
    // Frames until the next record named `name` with the fields given, after the last one
    // this wait found, has been logged; `found` gets its fields.
    testing::AssertionResult waitForRecord(const std::string& name, const LogRecordFinder::Fields& fields = {},
                                           int frameLimit = 600);
    testing::AssertionResult waitForRecord(const std::string& name, const LogRecordFinder::Fields& fields,
                                           std::map<std::string, std::string>& found, int frameLimit = 600);

private:
    bool startState(Vandrel::GameState* state, const Setup& setup, int frameLimit);

    LogRecordFinder logRecords;
};
