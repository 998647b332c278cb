#pragma once
// PatternGameBench plays a pattern game on the product bench: drags through the touch
// path between a piece and a point the game holds (also on any other bench, as the
// storm test plays the games), and the activity's exit reasons.

#include "GameBench.h"
#include "ScreenMoments.h"

#include "Vandrel/Pattern/PatternGameState.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

class PatternGameBench : public GameBench
{
public:
    explicit PatternGameBench(const Options& options) : GameBench(options) {}

    // Screen pixels of a point local to the game's root.
    static std::pair<int, int> screenOf(const ProductBench& bench, const Vandrel::PatternGameState& game,
                                        Vandrel::Vector2<tFixed> point)
    {
        return {int(point.x + game.handheldX()), bench.options().screenHeight - int(point.y + game.handheldY())};
    }
    std::pair<int, int> screenOf(const Vandrel::PatternGameState& game, Vandrel::Vector2<tFixed> point)
    {
        return screenOf(*this, game, point);
    }

    // A finger on the piece, moved through `bench`'s touch path until the piece's centre
    // is over `point`, a frame after each step; held there, or lifted when `lift`.
    static void drag(ProductBench& bench, const Vandrel::PatternGameState& game, const Vandrel::DragUIPtr& piece,
                     Vandrel::Vector2<tFixed> point, bool lift)
    {
        // The finger takes the piece at its centre, so the centre follows the finger.
        const Vandrel::PieceInfo* info = Vandrel::PatternGameState::infoOf(piece.get());
        const Vandrel::Vector3<tFixed>& at = piece->localTransform.getTranslation();
        const auto from =
            screenOf(bench, game, Vandrel::Vector2<tFixed>(at.x + info->halfWidth, at.y + info->halfHeight));
        const auto to = screenOf(bench, game, point);
        bench.touchDown(from.first, from.second);
        bench.frame();
        bench.touchMove((from.first + to.first) / 2, (from.second + to.second) / 2);
        bench.frame();
        bench.touchMove(to.first, to.second);
        bench.frame();
        if (!lift)
            return;
        bench.touchUp(to.first, to.second);
        bench.frame();
    }

    void dragOver(const Vandrel::PatternGameState& game, const Vandrel::DragUIPtr& piece,
                  Vandrel::Vector2<tFixed> point)
    {
        drag(*this, game, piece, point, false);
    }

    void dragTo(const Vandrel::PatternGameState& game, const Vandrel::DragUIPtr& piece, Vandrel::Vector2<tFixed> point)
    {
        drag(*this, game, piece, point, true);
    }

    std::vector<int> exitReasons() const
    {
        std::vector<int> reasons;
        for (const Json::Value& record : records("ActivityExit"))
            reasons.push_back(record["reason"].asInt());
        return reasons;
    }
};
