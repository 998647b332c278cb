#pragma once
// FillRudGameState is Rud's fill game. The vat is a glass vessel with a number scale:
// PUMP pumps one unit of liquid in, RESET drains it, and FILL lights the burner, whose
// steam carries the liquid over into the bottle the child picked for this game. The
// bottle fills, fills short or froths over; forceps lower the empty bottle at each
// question and lift the filled one away. A round has five questions. The liquid, the
// bottle and the forceps move by motion values that update advances with the frame
// step; everything else is paced by speech and by the characters' animation events.
//
// Frame thread, except load and the loaders it calls (the state's loader thread).

#include "Vandrel/Fill/FillGameState.h"
#include "Vandrel/Foundation/Object.h"
#include "Vandrel/Framework/AnimationEventArgs.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Vandrel
{

class FillRudGameState : public FillGameState
{
    VANDREL_GAME_STATE_TYPE(FillRudGameState)

public:
    // Motion values of the liquid, bottle and forceps.
    enum Motion
    {
        Still = 0,
        Lowering = 1,
        Raising = 2,
        Rising = 3,
        Draining = 4,
        RisingFast = 5,
        DrainingFast = 6
    };

    static constexpr float kLiquidSpeed = 0.025f; // pixels a millisecond
    static constexpr float kCarrySpeed = 0.2f;    // bottle and forceps, pixels a millisecond
    static const unsigned kLongestStep = 300;     // a longer frame step moves nothing
    static const int kDown = 10;                  // bottle and forceps at rest on the bench
    static const int kUp = 400;                   // and away above the screen

    FillRudGameState();
    ~FillRudGameState() override;

    void load() override;
    void update(unsigned ms) override;
    void begin() override;
    void exit() override;

    void initQuestion() override;
    void loadButtons() override;
    void loadNumbers() override;
    void loadUnits() override;
    void loadBG() override;
    void buttonCallback(UIEventArgs const& args) override;
    void addUnit() override;
    void emptyVat() override;
    void beginFill() override;
    const char* judgedSound(Answer) const override { return "h_SX_DoneButtonPressedSfx_6.ogg"; }
    void playFillResponse() override;
    void loadHTP() override;
    void unloadHTP() override;
    void stopHint() override;
    void introAudioCallback(AudioEventArgs const& args) override;
    std::vector<DemonstrationStep> demonstrationSteps() override;
    void demonstrationEnded(Demonstration& demonstration) override;
    void questionPromptAudioCallback(AudioEventArgs const& args) override;
    void responseEnded(Answer answer) override;
    void fillAutoCompleteAudioCallback(AudioEventArgs const& args) override;
    void gotoNextQuestCallback(AudioEventArgs const& args) override;
    void gotoRoundEndCallback(AudioEventArgs const& args) override;

    void loadBody();
    void unloadBody();
    void loadForcep();
    void unloadForcep();
    void loadHardwareButtons();

    void addUnitFillAnimationCallback(AnimationEventArgs const& args);
    void burnerAnimationCallback(AnimationEventArgs const& args);
    void steamAnimationCallback(AnimationEventArgs const& args);
    void fillAnimationCallback(AnimationEventArgs const& args);
    void forcepAnimationCallback(AnimationEventArgs const& args);

    // Puts the stylus on PUMP while the vessel is empty, else on FILL, and says so.
    void giveIdleHint() override;
    void stylusArrivePump(boost::shared_ptr<Object> const object) override;
    void stylusArriveReset(boost::shared_ptr<Object> const object) override;

    // The bottle of a pick: -1 (no pick) and picks above 7 show bottle 1.
    static int bottleNumber(int pick);
    // The y at which the liquid's node stands for `units` units.
    tFixed surfaceFor(int units) const;
    // The number-scale ticks for `images` slot images: long ones between slots, short
    // ones between those.
    static int longTicks(int images) { return images > 1 ? images - 1 : 0; }
    static int shortTicks(int images) { return images > 2 ? images - 2 : 0; }

    // The scene's moving parts, their motions (Motion) and controllers; the units in the
    // vessel as FILL was pressed; the flame burns steadily; the demonstration's liquid and
    // units; the star; the bottle the visit shows and the number scale's ticks.
    const boost::shared_ptr<Node>& liquidNode() const { return liquid; }
    const CharacterPtr& bottleNode() const { return bottle; }
    const boost::shared_ptr<Node>& forcepNode() const { return forcep; }
    const boost::shared_ptr<Node>& demoLiquidNode() const { return demoLiquid; }
    const CharacterPtr& starNode() const { return star; }
    std::int32_t motionOfLiquid() const { return liquidMotion; }
    std::int32_t motionOfBottle() const { return bottleMotion; }
    std::int32_t motionOfForceps() const { return forcepMotion; }
    std::int32_t motionOfDemoLiquid() const { return demoLiquidMotion; }
    const CharacterControllerPtr& pumpAnimator() const { return pumpController; }
    const CharacterControllerPtr& steamAnimator() const { return steamController; }
    const CharacterControllerPtr& bottleAnimator() const { return bottleController; }
    const CharacterControllerPtr& frothAnimator() const { return frothController; }
    const CharacterControllerPtr& forcepFrontAnimator() const { return forcepFrontController; }
    const CharacterControllerPtr& starAnimator() const { return starController; }
    std::int32_t unitsPoured() const { return unitsAtFill; }
    bool flameSteady() const { return flameLooping; }
    std::int32_t demoUnitsShown() const { return demoUnitCount; }
    const std::string& bottleShown() const { return bottleName; }
    int longScaleTicks() const { return scaleLongTicks; }
    int shortScaleTicks() const { return scaleShortTicks; }

protected:
    typedef Event<void, AnimationEventArgs const&> AnimationEvent;

private:
    // startedCharacter, its idle shown at once.
    CharacterPtr makeCharacter(const std::string& name, const std::string& idle, CharacterControllerPtr& controller);
    // The liquid with its top and bubbles, at the empty vessel's surface.
    boost::shared_ptr<Node> makeLiquid();
    void moveLiquid(const boost::shared_ptr<Node>& node, std::int32_t& motion, int units, unsigned dt);
    void moveBottle(unsigned dt);
    void moveForcep(unsigned dt);
    void transferStep();
    void waitingFrame() override;
    void askAgainWithTheBottleDown();
    // The vessel's count changed: the buttons follow it at once.
    void setUnitCount(std::int32_t units);
    // The forceps lift the bottle away after a response.
    void liftBottle();
    // The demonstration's first step: the demonstration liquid starts empty.
    void demonstrationBegins(Demonstration& demonstration);
    void clampForceps();

    CharacterControllerPtr pumpController;
    CharacterControllerPtr steamController;
    boost::shared_ptr<Node> liquid;
    std::int32_t liquidMotion;
    bool flameLooping;
    std::int32_t unitsAtFill;
    CharacterPtr bottle;
    CharacterControllerPtr bottleController;
    CharacterControllerPtr frothController;
    std::int32_t bottleMotion;
    boost::shared_ptr<Node> forcep;
    CharacterControllerPtr forcepFrontController;
    std::int32_t forcepMotion;
    boost::shared_ptr<Node> demoLiquid;
    std::int32_t demoLiquidMotion;
    std::int32_t demoUnitCount;

    // The bottle the visit shows ("bottle1" to "bottle8").
    std::string bottleName;
    // The pieces of the number scale: the vertical line and every tick.
    int scaleLongTicks;
    int scaleShortTicks;
    ButtonPtr backButton;
    CharacterControllerPtr drainController;
    CharacterControllerPtr flameController;
    CharacterControllerPtr forcepBackController;
    bool transferDone;
    CharacterPtr demoLiquidTop;
    CharacterControllerPtr demoLiquidTopController;
};

} // namespace Vandrel
