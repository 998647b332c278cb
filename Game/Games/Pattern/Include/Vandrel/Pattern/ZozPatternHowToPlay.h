#pragma once
// ZozPatternHowToPlay is how Zoz's shirt game shows the child how to play: the shirt as
// it was before the round's questions, a paper with "3 + 5 = _" and seven pieces of its
// own, the first showing the answer 8; the stylus drags that piece onto a free spot,
// which flashes. The intro runs it once per player (tutorial flag 7); the third hint
// runs it again.

#include "Vandrel/Pattern/PatternHowToPlay.h"
#include "Vandrel/SceneGraph/Sprite.h"
#include "Vandrel/SceneGraph/Text.h"

#include <string>
#include <vector>

namespace Vandrel
{

class PatternZozGameState;

class ZozPatternHowToPlay : public PatternHowToPlay
{
public:
    explicit ZozPatternHowToPlay(PatternZozGameState& game);

    // Builds the board on the shirt's spots as they are now (loader thread).
    void load() override;
    // Says `leadIn`, then shows how to play.
    void start(const std::string& leadIn);
    // The question's pieces, paper and lines back in place of the demonstration's.
    void takeDown() override;

    const TextPtr& text() const { return htpText; }

private:
    void showStarts(Demonstration& demonstration);
    void watchStarts(Demonstration& demonstration);

    // Raw: the game owns this board as a member.
    PatternZozGameState& zoz;
    std::vector<bool> htpPointTaken;
    SpritePtr htpPaper;
    TextPtr htpText;
};

} // namespace Vandrel
