#pragma once
// FillZozGameState is Zoz's fill game, the first mini-game of Zoz's run. The vat is the
// toy body the child chose in Zoz's option picker, sitting on a trapdoor under a column
// of stuffing units: PUMP drops the next unit into the body, RESET lifts them back out
// topmost first, and FILL sinks them in with a burst of fluff and shows the body full,
// under-stuffed or over-stuffed. After a wrong fill, and after a right one on the first
// two questions, the trapdoor drops the body and a fresh one comes down. The game also
// teaches itself: a first-visit demonstration (also the hint key's third hint), a pump
// hint after the first PUMP, and an idle hint.
//
// Frame thread, except load and the loaders it calls (the state's loader thread).

#include "Vandrel/Fill/FillGameState.h"
#include "Vandrel/Framework/AnimationEventArgs.h"
#include "Vandrel/SceneGraph/Sprite.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Vandrel
{

class FillZozGameState : public FillGameState
{
    VANDREL_GAME_STATE_TYPE(FillZozGameState)

public:
    // Body motion.
    enum Motion
    {
        AtRest = 0,
        Descending = 1,
        Falling = 2
    };

    // The player's tutorial flags: the demonstration seen, the pump hint heard.
    static const int kDemonstrationFlag = 2;
    static const int kPumpHintFlag = 3;

    FillZozGameState();
    ~FillZozGameState() override;

    void load() override;
    void update(unsigned ms) override;
    void begin() override;
    void exit() override;

    void initQuestion() override;
    void loadButtons() override;
    void buttonCallback(UIEventArgs const& args) override;
    void loadNumbers() override;
    void loadUnits() override;
    void unloadUnits() override;
    void addUnit() override;
    void emptyVat() override;
    void beginFill() override;
    void beginFillCorrect() override;
    void playFillResponse() override;
    void loadHTP() override;
    void unloadHTP() override;
    void stopHint() override;
    void loadBG() override;
    void introAudioCallback(AudioEventArgs const& args) override;
    std::vector<DemonstrationStep> demonstrationSteps() override;
    void demonstrationEnded(Demonstration& demonstration) override;
    void questionPromptAudioCallback(AudioEventArgs const& args) override;
    void responseEnded(Answer answer) override;
    void fillAutoCompleteAudioCallback(AudioEventArgs const& args) override;
    void gotoRoundEndCallback(AudioEventArgs const& args) override;

    void loadBody();
    void unloadBody();
    void loadFluff();
    void unloadFluff();
    void loadBeacon();
    void unloadBeacon();
    void loadTrapdoor();
    void unloadTrapdoor();
    void loadHardwareButtons();

    void stylusArrivePump(boost::shared_ptr<Object> mover) override;
    void stylusArriveReset(boost::shared_ptr<Object> mover) override;

    // The body chosen in the picker, 0 to 7; a pick of -1 (no picker visited) or out of
    // range counts as 0, with a note in the log (the record keeps its value).
    int bodyPick() const;
    // "body1" to "body8".
    std::string bodyName() const { return "body" + std::to_string(bodyPick() + 1); }
    // Where unit `i` hangs when it is out of the body.
    Vector3<tFixed> unitRestPosition(int i) const;
    // Every unit back to its hanging rest, its column hidden.
    void unitsToRest();
    // The body drops through the open trapdoor.
    void openTrapdoor();

    // The body and its motion.
    const CharacterPtr& bodyNode() const { return body; }
    std::int32_t motionOfBody() const { return bodyMotion; }
    // The trapdoor's animation: its "play" queued from the drop until it has played.
    const CharacterControllerPtr& trapdoorAnimator() const { return trapdoorController; }

private:
    // A fill's stages: the units sink, the fluff bursts, the body shows its look, then the response.
    void fillFrame() override;
    // The pump hint, and each unit's column hidden once it hangs at rest.
    void waitingFrame() override;
    void moveBody(unsigned step);
    // A response heard and the body at rest: the next question or the round's end.
    void responseHeardFrame() override;
    // Every other idle hint points the stylus at the next button, the others ask again.
    void giveIdleHint() override;
    // A fresh body comes down once the fall and the trapdoor's play are both over.
    void freshBodyIfReady();
    void trapdoorAnimationCallback(AnimationEventArgs const& args);
    void askAgainAfterFall();
    void showColumn(std::size_t unit, bool shown);
    boost::shared_ptr<Node> stuffingColumn();

    CharacterPtr body;
    std::int32_t bodyMotion;
    float sinkSpeed;
    CharacterControllerPtr bodyController;
    CharacterPtr fluff;
    CharacterControllerPtr fluffController;
    CharacterPtr beacon;
    CharacterControllerPtr beaconController;
    CharacterPtr trapdoor;
    CharacterControllerPtr trapdoorController;
    SpritePtr pointer;
    CharacterPtr demoUnit;
    CharacterControllerPtr demoUnitController;

    // Each unit's stuffing column, parallel to the unit nodes (also the unit's last child).
    std::vector<boost::shared_ptr<Node>> unitColumns;
    boost::shared_ptr<Node> demoUnitColumn;
    // The last frame's step as the body's controller saw it (not capped), which paces
    // the sinking units.
    std::uint32_t sinkStep;
    // Both must be over before a fresh body comes down, whichever ends first.
    bool fallOver;
    bool trapdoorOver;
};

} // namespace Vandrel
