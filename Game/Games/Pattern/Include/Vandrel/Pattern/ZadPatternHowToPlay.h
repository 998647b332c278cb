#pragma once
// ZadPatternHowToPlay is how Zad's map game shows the child how to play: three copies of
// the map's shapes on the bar and only three of its points (0, 13 and 14), the stylus
// dragging the first shape onto point 0; in a rotation round it then turns the second
// shape upright with the rotate button, and a closing line tells how else to turn one
// on this device. The intro runs it once per player (tutorial flag 10, or 11 for the
// rotation one); the third hint runs it again.

#include "Vandrel/Pattern/PatternHowToPlay.h"
#include "Vandrel/UI/Button.h"

#include <string>
#include <vector>

namespace Vandrel
{

class PatternZadGameState;

class ZadPatternHowToPlay : public PatternHowToPlay
{
public:
    explicit ZadPatternHowToPlay(PatternZadGameState& game);

    // Builds the board's pieces, point flags and, in a rotation round, the rotate button's
    // picture and the place the stylus presses it (loader thread).
    void load() override;
    // The demonstration's board in place of the question's: its pieces and three points.
    void showBoard();
    // Says `leadIn`, then the basic demonstration or, in a rotation round, the rotation one.
    void start(const std::string& leadIn, bool rotation);
    // The question's board back in place of the demonstration's.
    void takeDown() override;

private:
    // The basic demonstration's rows after `leadIn`: the drag; the rotation one's: the
    // drag, the turn with the button, and the device's own way of turning.
    std::vector<DemonstrationStep> howToPlay1Rows(const std::string& leadIn);
    std::vector<DemonstrationStep> howToPlay2Rows(const std::string& leadIn);
    void boardUp() override;
    void turnStarts(Demonstration& demonstration);
    void tiltStarts(Demonstration& demonstration);
    void stylus2ArrivePiece2(boost::shared_ptr<Object> object);
    void stylus2ArrivePiece3(boost::shared_ptr<Object> object);
    // The second piece turned by `degrees`, its plain look shown.
    void turnSecond(int degrees);

    // Raw: the game owns this board as a member.
    PatternZadGameState& zad;
    std::vector<bool> demoHiddenPoints;
    NodePtr demoRotateNode;
    ButtonPtr demoRotateButton;
};

} // namespace Vandrel
