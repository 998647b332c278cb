#pragma once
// FillBench plays one kid's fill game on the game bench with the built title: the game
// at a level and sublevel with its demonstration and pump hint heard or not and the
// picks given, its buttons pressed by touch where they show, the vat pumped to an
// amount as the kid's scene comes to rest and filled, a wrong amount to try, the amount
// asked read from the game, and waits for a phase or a question.

#include "GameBench.h"

#include "Vandrel/Fill/FillRudGameState.h"
#include "Vandrel/Fill/FillZadGameState.h"
#include "Vandrel/Fill/FillZozGameState.h"
#include "Vandrel/UI/UIBase.h"

#include <functional>
#include <string>
#include <vector>

namespace FillKid
{
// Each kid's fill game: who plays it and its two tutorial flags.
template <class Game>
struct Of;
template <>
struct Of<Vandrel::FillZozGameState>
{
    static constexpr Vandrel::GameCharacter::Type kid = Vandrel::GameCharacter::Zoz;
    static constexpr int demonstration = Vandrel::FillZozGameState::kDemonstrationFlag;
    static constexpr int pumpHint = Vandrel::FillZozGameState::kPumpHintFlag;
};
template <>
struct Of<Vandrel::FillZadGameState>
{
    static constexpr Vandrel::GameCharacter::Type kid = Vandrel::GameCharacter::Zad;
    static constexpr int demonstration = Vandrel::FillZadGameState::kDemonstrationFlag;
    static constexpr int pumpHint = Vandrel::FillZadGameState::kPumpHintFlag;
};
template <>
struct Of<Vandrel::FillRudGameState>
{
    static constexpr Vandrel::GameCharacter::Type kid = Vandrel::GameCharacter::Rud;
    static constexpr int demonstration = 21;
    static constexpr int pumpHint = 22;
};

// Each kid's scene at rest: its next PUMP or RESET is taken.
inline bool atRest(Vandrel::FillZozGameState& game)
{
    return game.motionOfBody() == Vandrel::FillZozGameState::AtRest && !game.isAnyUnitAnimating();
}
inline bool atRest(Vandrel::FillZadGameState& game) { return !game.isAnyUnitAnimating(); }
inline bool atRest(Vandrel::FillRudGameState& game)
{
    return game.motionOfBottle() == Vandrel::FillRudGameState::Still &&
           game.motionOfLiquid() == Vandrel::FillRudGameState::Still && game.pumpAnimator()->animationQueue.empty();
}
} // namespace FillKid

template <class Game>
class FillBench : public GameBench
{
public:
    enum Button
    {
        Pump = 0,
        Fill = 1,
        Reset = 2
    };

    FillBench() = default;
    explicit FillBench(const Options& options) : GameBench(options) {}

    // The kid's game at (level, sublevel), pushed and begun; `picks` from the first, the
    // rest left as the player has them. `made`, when given, is the game to push (made
    // and prepared by the test); else a new one.
    Game* start(int level, int sublevel, bool demonstrated = true, bool pumpHinted = true,
                const std::vector<int>& picks = {}, Game* made = nullptr)
    {
        Setup setup{FillKid::Of<Game>::kid, Vandrel::LS_Game::Fill, level, sublevel, {}, picks};
        setup.tutorials = {{FillKid::Of<Game>::demonstration, demonstrated}, {FillKid::Of<Game>::pumpHint, pumpHinted}};
        game = GameBench::start(made ? made : new Game(), setup);
        return game;
    }

    // A finger on one of the game's buttons where it shows, as a child presses it: the
    // press is taken in the frame run here, the lift in the next one.
    void press(int button)
    {
        Vandrel::UIBase* target = buttonOf(button);
        ASSERT_NE(target, nullptr) << "button " << button << " has no touchable child";
        const Point point = screenPointOf(*target);
        touchDown(point.x, point.y);
        frame();
        touchUp(point.x, point.y);
    }
    using GameBench::press;
    // The kid's scene at rest.
    bool atRest() const { return FillKid::atRest(*game); }
    // PUMP touched until the vat holds `units` (RESET first when it holds more), each
    // touch once the scene is at rest and taken; the scene at rest after.
    testing::AssertionResult pumpTo(int units)
    {
        while (game->unitsInVat() != units)
        {
            const int before = game->unitsInVat();
            testing::AssertionResult rest = waitUntil([this] { return atRest(); }, "the scene at rest");
            if (!rest)
                return rest;
            press(before < units ? Pump : Reset);
            if (game->unitsInVat() == before)
                return testing::AssertionFailure()
                       << (before < units ? "PUMP" : "RESET") << " refused at " << before << " units";
        }
        return waitUntil([this] { return atRest(); }, "the scene at rest");
    }
    // PUMP touched until the vat holds `units` (as pumpTo), then FILL touched.
    testing::AssertionResult fillWith(int units)
    {
        testing::AssertionResult pumped = pumpTo(units);
        if (pumped)
            press(Fill);
        return pumped;
    }
    // An amount a child pumps for a wrong try: one unit short of the amount asked, one
    // over where a single unit is asked (FILL shows off over an empty vat).
    int wrongAmount() const { return asked() > 1 ? asked() - 1 : asked() + 1; }

    // The amount the question now asked wants, as the game holds it.
    int asked() const { return game->askedAmount(); }

    testing::AssertionResult waitForPhase(int phase, int frameLimit = 1500)
    {
        return waitUntil([=] { return game->phase() == phase; }, "phase " + std::to_string(phase), frameLimit);
    }

    // Frames until question `question` (from 0) is asked and the game waits for its
    // answer, and `settled` holds too (the kid's scene at rest, say).
    testing::AssertionResult waitForQuestion(int question, const std::function<bool()>& settled = {},
                                             int frameLimit = 1500)
    {
        return waitUntil(
            [=]
            {
                return game->questionIndex() == question && game->askedAmount() > 0 &&
                       game->phase() == Vandrel::FillGameState::Waiting && (!settled || settled());
            },
            "question " + std::to_string(question), frameLimit);
    }

    // The activity records of the log, as "<record> <field>": starts with their activity
    // and level text, answers with their question id, exits with their reason.
    std::vector<std::string> activity() const
    {
        std::vector<std::string> found;
        for (const Json::Value& record : log())
        {
            const std::string kind = record["record"].asString();
            if (kind == "ActivityStart")
                found.push_back(kind + " " + record["activity"].asString() + " " + record["text2"].asString());
            else if (kind == "CorrectAnswer" || kind == "WrongAnswer")
                found.push_back(kind + " " + std::to_string(record["question"].asInt()));
            else if (kind == "ActivityExit")
                found.push_back(kind + " " + std::to_string(record["reason"].asInt()));
        }
        return found;
    }

    // A speech line's end, for tests that hand the game a completion themselves.
    static Vandrel::AudioEventArgs finished()
    {
        Vandrel::AudioEventArgs args;
        args.status = Vandrel::AudioEventArgs::Finished;
        return args;
    }

    Game* game = nullptr;

private:
    Vandrel::UIBase* buttonOf(int button) const
    {
        const auto& node = game->buttonNodes().at(std::size_t(button));
        Vandrel::UIBase* target = nullptr;
        for (int i = 0; i < node->getChildQuantity() && !target; ++i)
            target = dynamic_cast<Vandrel::UIBase*>(node->getChild(i).get());
        return target;
    }
};
