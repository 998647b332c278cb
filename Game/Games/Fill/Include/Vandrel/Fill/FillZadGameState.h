#pragma once
// FillZadGameState is Zad's fill game. The vat is an equaliser-style volume meter: PUMP
// lights one more bar, RESET drains the meter and FILL submits the amount; three
// questions a round. Around the meter Zad's world scrolls in three parallax layers while
// the costumed hero runs, jumps and celebrates; the background, the costume and the
// sound theme of the effects come from the child's three Zad picks. A right answer lights
// the readout and plays a theme effect as loud as the amount; the round-end outro
// replays each question's amount, effect and hero animation before the shared scoring.
// It also plays the how-to-play demonstration, the once-per-player pump hint and the
// idle hint.
//
// Frame thread, except load and the loaders it calls (the state's loader thread).

#include "Vandrel/Fill/FillGameState.h"
#include "Vandrel/Framework/AnimationEventArgs.h"
#include "Vandrel/Shell/CharacterAnimation.h"
#include "Vandrel/Shell/StepRunner.h"
#include "Vandrel/Shell/ZadWorld.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Vandrel
{

class FillZadGameState : public FillGameState
{
    VANDREL_GAME_STATE_TYPE(FillZadGameState)

public:
    // Tutorial flags of the player record: the demonstration was played, the pump hint given.
    static const int kDemonstrationFlag = 15;
    static const int kPumpHintFlag = 16;

    FillZadGameState();
    ~FillZadGameState() override;

    void load() override;
    void update(unsigned ms) override;
    void begin() override;
    void exit() override;

    void initQuestion() override;
    void loadButtons() override;
    void buttonCallback(UIEventArgs const& args) override;
    void loadNumbers() override;
    void loadUnits() override;
    void addUnit() override;
    void emptyVat() override;
    void beginFill() override;
    const char* judgedSound(Answer answer) const override;
    void playFillResponse() override;
    void loadHTP() override;
    void stopHint() override;
    void loadBG() override;
    void introAudioCallback(AudioEventArgs const& args) override;
    std::vector<DemonstrationStep> demonstrationSteps() override;
    void demonstrationEnded(Demonstration& demonstration) override;
    void questionPromptAudioCallback(AudioEventArgs const& args) override;
    void beginPlayAudioCallback(AudioEventArgs const& args) override;
    void fillAutoCompleteAudioCallback(AudioEventArgs const& args) override;
    void gotoNextQuestCallback(AudioEventArgs const& args) override;
    void gotoRoundEndCallback(AudioEventArgs const& args) override;

    // Zad's on-screen back button, which asks the quit question.
    void loadHardwareButtons();

    // Scene.
    void UpdateBgScroll(unsigned elapsedMs);
    void PushCharacterAnimation(CharacterAnimation::Type kind);
    // Shows a meter holding `amount` bars, the top one marked by its readout.
    void updateEQMeter(int amount);
    // Drains the bars from the top; unitCount must be at least 1.
    void drainVatAnim();
    void CharacterAnimationEndCallback(AnimationEventArgs const& args);
    void drainUnitAnimationCallback(AnimationEventArgs const& args);
    void volumeBoxAnimationCallback(AnimationEventArgs const& args);
    void buttonBoxAnimationCallback(AnimationEventArgs const& args);

    // Hints.
    void stylusArrivePump(boost::shared_ptr<Object> const arrived) override;
    void stylusArriveFill(boost::shared_ptr<Object> const arrived) override;
    void stylusArriveReset(boost::shared_ptr<Object> const arrived) override;
    void idleHintAudioCallback(AudioEventArgs const& args) override;
    // Points the stylus at PUMP on an empty meter, else at FILL, and says so.
    void giveIdleHint() override;

    // The loudness of a theme effect for `amount` of `slots` bars: 20 to 80.
    static int themeVolume(int amount, int slots);
    // The activity record's question id of a (level, sublevel); fatal outside the table.
    static unsigned determineQuestionID(unsigned level, unsigned sublevel);

    // The finished questions' theme effects and amounts, noted for the outro.
    const std::vector<std::string>& effectsSolved() const { return solvedSfx; }
    const std::vector<std::int32_t>& amountsSolved() const { return solvedAmounts; }
    // Each bar's readout, the demonstration's bars with their controllers, and the costume.
    const std::vector<std::vector<CharacterPtr>>& readouts() const { return eqRows; }
    const std::vector<CharacterPtr>& demonstrationBars() const { return demoUnits; }
    const std::vector<CharacterControllerPtr>& demonstrationBarControllers() const { return demoUnitControllers; }
    std::int32_t costume() const { return heroKind; }
    // The front layer's offset; the world scrolls while the hero runs (1 right, -1 left,
    // 0 still). The forest's reference picture, a scrolled world beside a meter lit over
    // an empty vat, is one play never shows: its test sets the scroll.
    void setScrollDirection(std::int32_t direction) { scrollDirection = direction; }
    tFixed frontLayerOffset() const { return frontOffset; }

private:
    void waitingFrame() override;
    void fillFrame() override;
    void wrongHeardFrame() override;
    void responseHeardFrame() override;
    // The theme effect of a finished question, noted for the outro with its amount.
    void noteSolved(int amount);
    // The round's last question has been answered: the meter moves to the outro's place.
    void startOutro();
    int slotCount() const { return int(unitFigures.size()); }
    // The theme effect of finished question `k`, as loud as its amount; `then` hears its end.
    void playThemeEffect(std::size_t k, AudioPlayer::BaseDelegate* then);
    // The outro's step `step`, or the scoring (7).
    int outroStep(int step) const;
    // hintStep moves on; the outro takes that step as the sound now started ends.
    AudioPlayer::BaseDelegate* nextOutroStep();

    std::vector<std::string> solvedSfx;
    std::vector<std::int32_t> solvedAmounts;
    std::vector<std::vector<CharacterPtr>> eqRows;
    std::vector<CharacterPtr> demoUnits;
    std::vector<CharacterControllerPtr> demoUnitControllers;
    std::int32_t scrollDirection;
    std::int32_t heroKind;
    tFixed frontOffset, midOffset, backOffset;
    std::vector<bool> themeSfxPool;
    bool responseStarted;
    std::vector<boost::shared_ptr<Node>> layerNodes;
    CharacterPtr hero, fillArea, volumeArea, topBar, bottomBar;
    CharacterControllerPtr heroController, fillAreaController, volumeAreaController, topBarController,
        bottomBarController;
    bool facingLeft;
    std::vector<SpritePtr> frontLayer, midLayer, backLayer;
    // The sound theme of this visit (the third pick, repaired).
    std::int32_t soundTheme;
    // The steps of a right answer's sounds (caAudioCallback's, hintStep 1 to 3) and of the
    // outro's (gotoRoundEndCallback's, 0 to 7), each entered as the sound before it ends.
    StepRunner caAudioSteps, outroSteps;
};

} // namespace Vandrel
