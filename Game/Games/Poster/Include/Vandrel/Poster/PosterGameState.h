#pragma once
// PosterGameState is the poster game that comes after a kid's chapter reward (play stages
// 12 Zoz, 23 Zad and 33 Rud): the seller advertises the coming store by sticking one to
// three posters on spots of a town map. Each spot's panel shows in silhouettes how many
// people see a poster there; the child drags the posters from the pile onto spots (a
// drop near a free spot sticks, any other flies back; a stuck poster moves again) and
// presses the check once the pile is empty. The tally turns the spots under the posters
// into a performance of 0 to 3, which the store receives as extra customers: the crowd
// cheers, the seller says how it went, the best spots blink, large silhouettes count up
// one per extra customer, and the bonus line opens the upgrade window, where stars buy one
// upgrade for the store (the piggy bank keeps them) and the check confirms it and moves
// the story on. A round opens with the seller's line and the question: how many posters,
// and where the most people will see them. The first round instead shows how to play: a
// stylus drags a demonstration poster from its own pile to the second-best spot and on to
// the best while the narrator explains, over demonstration panels of its own.
//
// The round's phases are the steps of the screen kit; its demonstrations (the
// how-to-play, the tally's count-up, the upgrade window's) run as Demonstration rows; its
// moments are raised as the kit's events: the question asked (its answer the free spot
// most people see), each drop judged (right on one of the best spots), each phase
// entered, and the round ended at the tally (its score the performance out of 3).
//
// Maps come from "data/poster_data.json" (PosterMaps); one is drawn per visit. Without a
// playable map the screen says so in the trace and moves on at once with performance 0.
//
// Frame thread, except load and the loaders it calls (the state's loader thread).

#include "Vandrel/Framework/AudioEventArgs.h"
#include "Vandrel/Poster/PosterAdvert.h"
#include "Vandrel/Poster/PosterBoard.h"
#include "Vandrel/Poster/PosterMaps.h"
#include "Vandrel/Poster/PosterPiece.h"
#include "Vandrel/Poster/upgradeInfo.h"
#include "Vandrel/Shell/Demonstration.h"
#include "Vandrel/Shell/IdleHint.h"
#include "Vandrel/Shell/ScreenKit.h"
#include "Vandrel/Shell/SpokenQuitDialog.h"
#include "Vandrel/Shell/StylusGuide.h"
#include "Vandrel/Shell/Tutorials.h"
#include "Vandrel/Shell/VozidevUdevGameState.h"
#include "Vandrel/UI/UIEventArgs.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vandrel
{

class PosterGameState : public VozidevUdevGameState, private IdleHint::Delegate
{
    VANDREL_GAME_STATE_TYPE(PosterGameState)

public:
    // The phases, as the kit's step numbers.
    enum PosterPhase
    {
        Intro = 0,
        HowToPlay = 1,
        SubIntro = 2,
        Placing = 3,
        Tally = 5,
        UpgradeIntro = 6,
        UpgradeHowToPlay = 7,
        Upgrading = 8,
        UpgradeChosen = 9
    };

    // How long the child may be quiet before a prompt.
    static const std::uint32_t kIdleMs = 12000;
    // Developer keys (with the player's cheats on): restart the round; both skip it.
    static const std::uint32_t kRestartKey = 0x02;
    static const std::uint32_t kSkipKeys = 0xC0;
    // The player's tutorial flags: the poster how-to-play played; the upgrade window
    // explained, and shown.
    static const Tutorials::Type kHowToPlayPlayed = Tutorials::Type(24);
    static const Tutorials::Type kUpgradeExplained = Tutorials::Type(25);
    static const Tutorials::Type kUpgradeShown = Tutorials::Type(26);

    // The lines, sounds and usage-log notes scripts and tests listen for.
    static const char* const kPlacedSound;
    static const char* const kRemovedSound;
    static const char* const kDroppedBackSound;
    static const char* const kTickSound;
    static const char* const kAllPlacedLine;
    static const char* const kPlaceAllFirstLine;
    static const char* const kRecordOfferLine;
    static const char* const kPlayOfferLine;
    static const char* const kFirstRoundLine;
    // The how-to-play's lines, by step (1 to 6); step 6 only with a microphone.
    static const char* const howToPlayLine[6];
    // The note as a poster waits on top of the pile, its code the free spot most people
    // see (the first of them on a tie); as the last poster lands on a spot.
    static const char* const kReadyNote;
    static const char* const kAllPlacedNote;
    // The store upgrades, by index: prices in stars, the seller's lines.
    static const int upgrade_price[6];
    static const char* const upgrade_sub_intro[3][2];      // seller, row
    static const char* const upgrade_select_speech[3][18]; // seller, upgrade x 3 + row
    static const char* const kNoStarsLine;
    // The line that says `stars` (0 to 99; 0 a short silence).
    static std::string num_speech(int stars);
    // Whether upgrade `index` can be taken with `stars`, its chapter's last subchapter done
    // or not (upgrades 2, 3 and 4 need theirs).
    static bool upgradeAvailable(int index, int stars, bool chapterDone);
    // What a selection of upgrade `index` says, after its sound.
    static std::vector<std::string> upgradeLines(int index, int stars, bool chapterDone);
    // Pile place `slot` (0 the bottom): the poster's centre, local to mapNode.
    static Vector2<tFixed> pileCentre(int slot);
    static const tFixed kPlacedZ; // -10: under the map; the spot's own poster picture shows
    // The demonstration's two spots from its values: the highest (the first of equals),
    // then the highest of the rest.
    static std::vector<int> bestTwo(const std::vector<int>& values);

    PosterGameState();
    ~PosterGameState() override;

    void enter() override;
    void load() override;
    void update(unsigned ms) override;
    void begin() override;
    void exit() override;
    // Drops a held poster first (dropHeldPoster).
    void suspend() override;
    void processTouchEvent(Tovarin::Quenta::tTouchData const& touch) override;
    void processButtonEvent(Tovarin::Quenta::tButtonData2 const& button) override;

    // The map to play, by its place among the playable maps; -1 (the default) draws one.
    void chooseMap(int place) { mapChoice = place; }
    // Reads the maps and the round's settings (posters asked, their rank).
    void loadData();

    int phase() const { return kit.steps.current(); }
    ScreenEvents& events() { return kit.events; }
    const std::string& sceneFolder() const { return map.folder; }
    int posterCount() const { return askedPosters; }
    int iconRank() const { return rank; }
    int speechStep() const { return step; }
    int hintCycle() const { return hintForm; }
    bool isDragging() const { return dragging; }
    bool isDemonstrating() const { return demonstration.isRunning(); }
    bool stylusShown() const { return stylus.isShown(); }
    bool hasRecording() const { return recorded; }
    bool recordRequested() const { return recordAsked; }
    // -1 until the tally, then 0 to 3.
    int performance() const { return score; }
    // The tally's report, as written to the output.
    const std::vector<std::string>& tallyLines() const { return tallyReport; }
    const std::vector<upgradeInfo>& upgradeInfos() const { return upgrades; }
    const SpokenQuitDialog& quitDialog() const { return quit; }
    PosterAdvert& advert() { return spokenAdvert; }
    // The scene's parts the child sees, read-only (what each holds: PosterBoard).
    const NodePtr& mapNode() const { return board.mapNode; }
    const std::vector<Vector2<tFixed>>& spotPositions() const { return board.spotPositions; }
    const std::vector<int>& spotValues() const { return board.spotValues; }
    const std::vector<bool>& spotOccupied() const { return board.spotOccupied; }
    const std::vector<SpritePtr>& spotPosterImages() const { return board.spotPosterImages; }
    const std::vector<NodePtr>& spotNodes() const { return board.spotNodes; }
    const std::vector<NodePtr>& spotHuds() const { return board.spotHuds; }
    const std::vector<BlinkControllerPtr>& spotHudBlinkers() const { return board.spotHudBlinkers; }
    const std::vector<DragUIPtr>& posters() const { return board.posters; }
    const std::vector<DragUIPtr>& stack() const { return board.stack; }
    const BlinkControllerPtr& stackCircleBlink() const { return board.stackCircleBlink; }
    const std::vector<int>& demoSpotValues() const { return board.demoSpotValues; }
    const std::vector<int>& demoSpots() const { return board.demoSpots; }
    const std::vector<DragUIPtr>& demoPieces() const { return board.demoPieces; }
    const std::vector<NodePtr>& demoHuds() const { return board.demoHuds; }
    const BlinkControllerPtr& demoHudBlinker() const { return board.demoHudBlinker; }
    const ButtonPtr& checkButton() const { return board.checkButton; }
    const ButtonPtr& checkOffButton() const { return board.checkOffButton; }
    const BlinkControllerPtr& checkBlink() const { return board.checkBlink; }
    const BlinkControllerPtr& checkOffBlinker() const { return board.checkOffBlinker; }
    const ButtonPtr& recordButton() const { return board.recordButton; }
    const ButtonPtr& playButton() const { return board.playButton; }
    const ButtonPtr& playLockedButton() const { return board.playLockedButton; }
    const BlinkControllerPtr& recordBlinker() const { return board.recordBlinker; }
    const BlinkControllerPtr& playBlinker() const { return board.playBlinker; }
    const SpritePtr& largeHud() const { return board.largeHud; }
    const NodePtr& upgradeWindow() const { return board.upgradeWindow; }
    const RadioboxContainerPtr& upgradeChoices() const { return board.upgradeChoices; }
    const std::vector<RadioboxPtr>& upgradeBoxes() const { return board.upgradeBoxes; }
    const std::vector<NodePtr>& upgradeHints() const { return board.upgradeHints; }
    const NodePtr& upgradeCheckMark() const { return board.upgradeCheckMark; }
    const ButtonPtr& starButton() const { return board.starButton; }
    const TextPtr& starCountText() const { return board.starCountText; }
    const BlinkControllerPtr& starCountBlink() const { return board.starCountBlink; }
    // The start of the current quiet spell and the time of the last update.
    std::uint32_t quietSince() const { return idleHint.quietSince(); }
    std::uint32_t lastUpdateTime() const { return lastUpdate; }

private:
    // The advert keeps the flags the round reads and plays on the round's buttons.
    friend class PosterAdvert;

    bool isSpeechPlaying() const override;
    void giveIdleHint() override;
    void setUpSteps();

    // Loading, in load's order.
    void loadGraphics();
    void loadAnimations();
    void loadPosters();
    void loadScoreButton();
    void loadHTP();
    void loadUpgrade();
    // A spot's panel at its place in the map, holding `value` silhouettes (hidden), which
    // are listed in `silhouettes`; a panel nobody looks at sits lower.
    NodePtr spotPanel(const PosterSpot& spot, int value, std::vector<SpritePtr>& silhouettes);
    // The map's picture `name`, or none when the title lacks it.
    SpritePtr mapSprite(const std::string& name);
    void loadAdvertButtons();

    // The pile.
    DragUIPtr createPiece(const std::string& name, int index);
    void initStack();
    void addToStack(const DragUIPtr& piece);
    void refreshStack();
    // Notes the poster waiting on top of the pile once, until it is lifted.
    void tellTopReady();
    // A poster now sits on `spot`, or sits there no more: its wall poster and rank icon.
    void takeSpot(int spot, bool taken);
    // The free spot most people see (the first of equals); -1 with none free.
    int bestFreeSpot() const;
    void clearAnswers();
    void setPieceToPoint(UIBase* piece, Vector2<tFixed> point);
    void sendPieceToPoint(UIBase* piece, Vector2<tFixed> point);
    // The spot nearest to the centre (x, y) strictly within `reach`, taken or not; -1.
    int nearestSpot(float x, float y, float reach) const;
    // The quit dialog and the pause take the rest of a touch, whose release would never
    // come: the poster a finger holds is dropped at once where it is (placed on the spot
    // under it, else sent back to the pile), before anything else can be touched.
    void dropHeldPoster();
    void pieceCallback(UIEventArgs const& args);
    void dropCallback(UIEventArgs const& args);
    void arriveCallback(boost::shared_ptr<Object> object);
    // The poster flies no more; its flight's target leaves the map.
    void endFlight(PosterInfo& info);
    // No spot lit under a finger; a spot's poster picture shows while a poster sits there.
    void unlightSpots();
    void startFlights();
    void moveTownCharacters(std::uint32_t now);

    // Speech.
    // The round from its start: half a second, then (the intro's rows) the seller's line
    // or the first round's.
    void startIntro();
    // The question, asked again by prompts and hints; its end, finished or stopped,
    // starts play (beginPlayAudioCallback), where the panels' silhouettes pop in one
    // position a snap.
    void questionPromptAudioCallback();
    void beginPlayAudioCallback(AudioEventArgs const& args);
    void HUDKidPopupCallback(AudioEventArgs const& args);
    void idleHintAudioCallback(AudioEventArgs const& args);
    // Ends any hint or demonstration: blinkers stopped, the stylus away, the demonstration's
    // pile and panels hidden, the spots' icons and the check as play has them.
    void stopHint();
    // The hint key's next hint, while placing.
    void placingHint();
    // The developer restart: every poster back on the pile, the round from its start.
    void restartRound();

    // The how-to-play, from its first step.
    void howToPlayAudioCallback();
    std::vector<DemonstrationStep> howToPlaySteps();
    void howToPlayStepStarts(Demonstration& running);
    // The end of a demonstration: the how-to-play's, or the upgrade window's.
    void demonstrationEnded(Demonstration& running);
    void howToPlayEnded();
    void stylusArrivePoster1(boost::shared_ptr<Object> object);
    void stylusArrivePoster2(boost::shared_ptr<Object> object);
    void stylusArrivePoster3(boost::shared_ptr<Object> object);
    // The rank icon of map spot `spot` (shown while a poster sits there).
    void showRankIcon(int spot, bool shown);
    void liftDemoPiece(double dz);
    void stopDemonstration();
    void putOnDemoPile(std::size_t slot);

    // The check and the check-off: the round's tally, or the window's confirmation.
    void checkCallback(UIEventArgs const& args);
    void checkOffCallback(UIEventArgs const& args);
    // The tally and its count-up.
    void tallyScore();
    std::vector<DemonstrationStep> tallySteps();
    void tallyStepStarts(Demonstration& running);
    // Shows the check while `ready`, else the check-off.
    void showCheck(bool ready);

    // The upgrade window.
    void scoreBonusAudioCallback();
    void upgradeIntroAudioCallback(Demonstration& tally);
    // The window's intro said (`explained`: its first explanation, else the seller's short
    // intro): nothing selected, the child chooses.
    void startChoosing(bool explained);
    // The window's demonstration, from its first step.
    void upgradeHTPAudioCallback();
    void upgradeHintAudioCallback(AudioEventArgs const& args);
    void optionAudioCallback(AudioEventArgs const& args);
    void optionCallback(UIEventArgs const& args);
    void upgradeConfirm();
    void starCallback(UIEventArgs const& args);
    std::vector<DemonstrationStep> upgradeSteps();
    void upgradeStepStarts(Demonstration& running);
    void upgradeEnded();
    void stylusArriveUpgrade(boost::shared_ptr<Object> object);
    void upgradeHint();
    void giveUpgradeIdleHint();
    // The selected upgrade's record, or none.
    const upgradeInfo* selectedUpgrade() const;
    void showUpgradeHints(bool shown);
    bool chapterDone(int index) const;

    // The seller of the round by play stage (0 Zoz, 1 Zad, 2 Rud); -1 at any other stage.
    int seller() const;
    // Once only, and never after the child has chosen to leave (`leaving`, which the
    // quit's yes sets too): the story moves on.
    void leave();

    ScreenKit kit;
    IdleHint idleHint;
    StylusGuide stylus;
    Demonstration demonstration;
    // The tally's lines, the count-up, the bonus and the window's opening pause, one row each.
    Demonstration tallyRun;
    SpokenQuitDialog quit;
    PosterAdvert spokenAdvert;
    PosterBoard board;
    PosterMap map;

    int mapChoice = -1;
    bool playable = false; // a map was drawn
    int askedPosters = 1;  // 1 to 3
    int rank = 2;          // the posters' rank: 0 bronze, 1 silver, 2 gold
    int step = 0;          // the how-to-play's or the upgrade demonstration's step
    int idleHintCount = 0;
    std::uint32_t lastUpdate = 0;
    bool clockStarted = false;
    bool hintUsed = false;
    int hintForm = -1;
    bool recordAsked = false; // the advert's recording is asked for (the advert's own flow)
    bool recorded = false;    // an advert is kept
    int hudPopupIndex = 0;
    bool dragging = false;
    bool topTold = false; // the waiting top has been noted in the usage log
    std::uint32_t telescopeTimer = 0;
    std::uint32_t elephantTimer = 0;
    bool telescopeRaised = true;
    int score = -1;
    std::vector<std::string> tallyReport;
    std::vector<upgradeInfo> upgrades;
};

} // namespace Vandrel
