// Zoz's poster game under the storm, from play stage 12: the first round (the how-to-play
// and the upgrade window's explanation run) on a device with a microphone, so that the
// advert's record and play buttons show and a capture may run. Played right by dragging
// each poster from the pile onto the best free spot, touching the check, then choosing
// the first upgrade within reach and confirming it. Once: the stars paid once for the
// upgrade confirmed, the perfect rounds counted once at most, the extra customers the
// round's performance, and the story moved on once (or stayed, after a yes).

#include "../StormScreen.h"

#include "Vandrel/Poster/PosterGameState.h"
#include "Vandrel/Poster/PosterScores.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <cmath>
#include <string>

class PosterStorm : public StormScreen
{
public:
    void configure(ProductBench::Options& options) const override
    {
        options.microphone = true;
        options.frameMs = kFrameMs;
    }

    Vandrel::GameState* start(GameBench& bench) override
    {
        Vandrel::VozidevUdevPlayer* record = bench.player();
        record->playStage = kStage;
        record->singleStage = false;
        record->playingSubchapter = 0;
        record->starCount = kStars;
        record->perfectPosterCount = 0;
        for (Vandrel::Tutorials::Type flag :
             {Vandrel::PosterGameState::kHowToPlayPlayed, Vandrel::PosterGameState::kUpgradeExplained,
              Vandrel::PosterGameState::kUpgradeShown})
            record->setTutorialPlayed(flag, false);
        screenHeight = bench.options().screenHeight;
        player = record;
        Vandrel::PosterGameState* state = new Vandrel::PosterGameState();
        return pushed(bench, state);
    }

    std::string moment() const override
    {
        observe();
        const Vandrel::PosterGameState& g = *game();
        return "phase " + std::to_string(g.phase()) + ", pile " + std::to_string(g.stack().size()) +
               (g.quitDialog().isShown() ? ", dialog" : "") + (g.recordRequested() ? ", recording" : "");
    }

    bool busy() const override
    {
        const Vandrel::PosterGameState& g = *game();
        return g.isDemonstrating() || g.isDragging() || g.recordRequested();
    }

    unsigned idlePromptMs() const override
    {
        const Vandrel::PosterGameState& g = *game();
        const bool asking = (g.phase() == Vandrel::PosterGameState::Placing && !g.recordRequested()) ||
                            g.phase() == Vandrel::PosterGameState::Upgrading;
        return asking && !g.quitDialog().isShown() ? Vandrel::PosterGameState::kIdleMs : 0;
    }

    int stormWithinFrames() const override { return 1800; }

    void play(GameBench& bench) override
    {
        observe();
        Vandrel::PosterGameState& g = *game();
        if (answerNo(bench, g.quitDialog()))
            return;
        if (rest > 0)
        {
            --rest;
            return;
        }
        if (g.recordRequested() || g.isDragging() || travelling())
            return;
        // A how-to-play replayed by the hint holds its phase until a poster is dropped.
        const bool replayed = g.phase() == Vandrel::PosterGameState::HowToPlay && !g.isDemonstrating();
        if (g.phase() == Vandrel::PosterGameState::Placing || replayed)
        {
            if (!g.stack().empty())
                place(bench, g.stack().back());
            else if (shown(g.checkButton()))
                touch(bench, *g.checkButton());
            else if (replayed)
                place(bench, g.posters().front());
            else
                return;
        }
        else if (g.phase() == Vandrel::PosterGameState::Upgrading)
        {
            // A hint shows the check over any card chosen, one out of reach too, which the
            // check refuses: a card within reach first.
            const int chosen = g.upgradeChoices() ? g.upgradeChoices()->getActiveRadioboxIndex() : -1;
            const bool ready = chosen >= 0 && std::size_t(chosen) < g.upgradeInfos().size() &&
                               g.upgradeInfos()[std::size_t(chosen)].available;
            if (ready && shown(g.checkButton()))
                touch(bench, *g.checkButton());
            else if (!choose(bench))
                return;
        }
        else
            return;
        rest = kRestFrames;
    }

    testing::AssertionResult once(const GameBench& bench) const override
    {
        const Vandrel::VozidevUdevPlayer& record = *bench.player();
        const int paid = confirmed ? Vandrel::PosterGameState::upgrade_price[choice] : 0;
        if (record.starCount != std::max(starsBefore - paid, 0))
            return testing::AssertionFailure() << record.starCount << " stars left of " << starsBefore
                                               << (confirmed ? ", upgrade " + std::to_string(choice) : ", none bought");
        if (record.perfectPosterCount > 1)
            return testing::AssertionFailure() << record.perfectPosterCount << " perfect rounds counted of one";
        if (record.posterExtraCustomers != std::max(performance, 0))
            return testing::AssertionFailure()
                   << record.posterExtraCustomers << " extra customers, performance " << performance;
        // Moved on once after a confirmation, unless a yes to the quit question came before
        // its line ended; never without one.
        return stageMoved(bench, kStage, confirmed && record.playStage != kStage);
    }

private:
    static constexpr int kStage = 12;
    static constexpr int kStars = 4;
    static constexpr unsigned kFrameMs = 25;
    static constexpr int kRestFrames = 12;

    Vandrel::PosterGameState* game() const { return static_cast<Vandrel::PosterGameState*>(screen); }

    static bool shown(const Vandrel::ButtonPtr& button)
    {
        return button && button->cullMode != Vandrel::Spatial::CullHidden;
    }

    // What the round has come to, kept for once().
    void observe() const
    {
        const Vandrel::PosterGameState& g = *game();
        if (g.phase() == Vandrel::PosterGameState::UpgradeChosen && !confirmed)
        {
            confirmed = true;
            choice = player->upgradeChoice;
        }
        else if (!confirmed)
            starsBefore = player->starCount;
        performance = g.performance();
    }

    bool travelling() const
    {
        for (const Vandrel::DragUIPtr& poster : game()->posters())
            if (Vandrel::PosterPiece::infoOf(poster.get())->travelling)
                return true;
        return false;
    }

    // Screen pixels of a point of the map.
    ProductBench::Point screenOf(float x, float y) const
    {
        return {int(std::lround(x + float(game()->handheldX()))),
                screenHeight - int(std::lround(y + float(game()->handheldY())))};
    }

    // A poster onto the best spot still free, or the one it sits on.
    void place(GameBench& bench, const Vandrel::DragUIPtr& poster)
    {
        Vandrel::PosterGameState& g = *game();
        const Vandrel::PosterInfo* info = Vandrel::PosterPiece::infoOf(poster.get());
        for (int spot : Vandrel::PosterScores::tally(g.spotValues(), {}).ranking)
        {
            if (g.spotOccupied()[std::size_t(spot)] && spot != info->spot)
                continue;
            const Vandrel::Vector3<tFixed> at = poster->localTransform.getTranslation();
            const Vandrel::Vector2<tFixed> to = g.spotPositions()[std::size_t(spot)];
            bench.drag(screenOf(float(at.x + info->halfWidth), float(at.y + info->halfHeight)),
                       screenOf(float(to.x), float(to.y)), 1);
            return;
        }
    }

    // The first upgrade within reach chosen; false when none shows.
    bool choose(GameBench& bench)
    {
        Vandrel::PosterGameState& g = *game();
        for (std::size_t i = 0; i < g.upgradeInfos().size() && i < g.upgradeBoxes().size(); ++i)
            if (g.upgradeInfos()[i].available && g.upgradeBoxes()[i])
            {
                touch(bench, *g.upgradeBoxes()[i]);
                return true;
            }
        return false;
    }

    int screenHeight = 0;
    // Raw: the bench's run record, which outlives every round of this driver.
    Vandrel::VozidevUdevPlayer* player = nullptr;
    int rest = 0;
    mutable bool confirmed = false;
    mutable int choice = 0;
    mutable int starsBefore = kStars;
    mutable int performance = 0;
};

STORM_SCREEN(Poster, PosterStorm)
