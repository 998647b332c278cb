#pragma once
// PatternGameBench plays a pattern game on the product bench: drags through the touch
// path between a piece and a point the game holds, and the activity's exit reasons.

#include "GameBench.h"

#include "Vandrel/Pattern/PatternGameState.h"

#include <string>
#include <utility>
#include <vector>

class PatternGameBench : public GameBench
{
public:
    explicit PatternGameBench(const Options& options) : GameBench(options) {}

    // Screen pixels of a point local to the game's root.
    std::pair<int, int> screenOf(const Vandrel::PatternGameState& game, Vandrel::Vector2<tFixed> point)
    {
        return {int(point.x + game.handheldOffsetX), options().screenHeight - int(point.y + game.handheldOffsetY)};
    }

    // A finger on the piece, moved until the piece's centre is over `point`, held there.
    void dragOver(const Vandrel::PatternGameState& game, const Vandrel::DragUIPtr& piece,
                  Vandrel::Vector2<tFixed> point)
    {
        // The finger takes the piece at its centre, so the centre follows the finger.
        const Vandrel::PieceInfo* info = Vandrel::PatternGameState::infoOf(piece.get());
        const Vandrel::Vector3<tFixed>& at = piece->localTransform.getTranslation();
        const auto from = screenOf(game, Vandrel::Vector2<tFixed>(at.x + info->halfWidth, at.y + info->halfHeight));
        const auto to = screenOf(game, point);
        touchDown(from.first, from.second);
        frame();
        touchMove((from.first + to.first) / 2, (from.second + to.second) / 2);
        frame();
        touchMove(to.first, to.second);
        frame();
    }

    void dragTo(const Vandrel::PatternGameState& game, const Vandrel::DragUIPtr& piece, Vandrel::Vector2<tFixed> point)
    {
        dragOver(game, piece, point);
        const auto to = screenOf(game, point);
        touchUp(to.first, to.second);
        frame();
    }

    std::vector<int> exitReasons() const
    {
        std::vector<int> reasons;
        for (const Json::Value& record : records("ActivityExit"))
            reasons.push_back(record["reason"].asInt());
        return reasons;
    }
};
