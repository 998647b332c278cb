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
// the story on. A round opens with the
// seller's line and the question: how many posters, and where the most people will see
// them. The first round instead shows how to play: a stylus drags a demonstration poster
// from its own pile to the second-best spot and on to the best while the narrator
// explains, over demonstration panels of its own.
//
// Maps come from "data/poster_data.json" (PosterMaps); one is drawn per visit. Without a
// playable map the screen says so in the trace and moves on at once with performance 0.
//
// Positions are the 480 x 272 map's, local to `mapNode`, which the handheld offset
// centres on either screen. Frame thread, except load and the loaders it calls (the
// state's loader thread).

#include "Vandrel/Framework/AudioEventArgs.h"
#include "Vandrel/Framework/BlinkController.h"
#include "Vandrel/Framework/CharacterController.h"
#include "Vandrel/Framework/MoveController.h"
#include "Vandrel/Mathematics/Vector2.h"
#include "Vandrel/Poster/PosterAdvert.h"
#include "Vandrel/Poster/PosterInfo.h"
#include "Vandrel/Poster/PosterMaps.h"
#include "Vandrel/Poster/PosterPiece.h"
#include "Vandrel/Poster/upgradeInfo.h"
#include "Vandrel/SceneGraph/Node.h"
#include "Vandrel/SceneGraph/Sprite.h"
#include "Vandrel/SceneGraph/Text.h"
#include "Vandrel/Shell/Demonstration.h"
#include "Vandrel/Shell/IdleHint.h"
#include "Vandrel/Shell/SpokenQuitDialog.h"
#include "Vandrel/Shell/StylusGuide.h"
#include "Vandrel/Shell/Tutorials.h"
#include "Vandrel/Shell/VozidevUdevGameState.h"
#include "Vandrel/UI/Button.h"
#include "Vandrel/UI/DragUI.h"
#include "Vandrel/UI/RadioboxContainer.h"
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

    static const int END_QUIT_CONFIRMATION = SpokenQuitDialog::END_QUIT_CONFIRMATION;
    static const char* const kDataFile;
    // How long the child may be quiet before a prompt.
    static const std::uint32_t kIdleMs = 12000;
    // Developer keys (with the player's cheats on): restart the round; both skip it.
    static const std::uint32_t kRestartKey = 0x02;
    static const std::uint32_t kSkipKeys = 0xC0;
    // The player's tutorial flag: the poster how-to-play has been played.
    static const Tutorials::Type kHowToPlayPlayed = Tutorials::Type(24);
    // The player's tutorial flags: the upgrade window explained, and shown.
    static const Tutorials::Type kUpgradeExplained = Tutorials::Type(25);
    static const Tutorials::Type kUpgradeShown = Tutorials::Type(26);
    // The demonstration's movers' pace, pixels a second.
    static const float kDemoPace;

    // The lines and sounds.
    static const char* const place_more[5];
    static const char* const subintro_speech[3][3]; // seller (Zoz, Zad, Rud), row
    static const char* const end_speech[3][4][3];   // seller, performance, row
    static const char* const crowd_sound[4];        // by performance
    static const char* const kMusic;
    static const char* const kLiftedSound;
    static const char* const kPlacedSound;
    static const char* const kRemovedSound;
    static const char* const kDroppedBackSound;
    static const char* const kSnapSound;
    static const char* const kTickSound;
    static const char* const kHintSound;
    static const char* const kAllPlacedLine;
    static const char* const kPlaceAllFirstLine;
    // The usage log's debug note as the count-up ends, its code the performance.
    static const char* const kCountedNote;
    // Its note as a poster waits on top of the pile, its code the free spot most people
    // see (the first of them on a tie).
    static const char* const kReadyNote;
    // And as the last poster of the pile lands on a spot.
    static const char* const kAllPlacedNote;
    // The how-to-play's lines, by step (1 to 6); step 6 only with a microphone.
    static const char* const howToPlayLine[6];
    static const char* const kFirstRoundLine;
    static const char* const kRecordOfferLine;
    static const char* const kPlayOfferLine;
    // The store upgrades, by index: picture names and prices in stars.
    static const char* const upgrade_img[6];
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

    // Pile place `slot` (0 the bottom): the poster's centre and depth, local to mapNode.
    static Vector2<tFixed> pileCentre(int slot);
    static tFixed pileDepth(int slot);
    static const tFixed kHeldZ;   // 7: held or flying
    static const tFixed kPlacedZ; // -10: under the map; the spot's own poster picture shows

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

    // Loading, in load's order.
    void loadData();
    void loadMap(unsigned index);
    void selectScores(bool demo);
    void loadGraphics();
    void unloadGraphics();
    void loadAnimations();
    void loadPosters();
    void loadScoreButton();
    void loadHTP();
    void unloadHTP();
    void loadUpgrade();
    void loadQC();
    void unloadQC();

    // The pile.
    DragUIPtr createPiece(const std::string& name, int index);
    void initStack();
    void addToStack(const DragUIPtr& piece);
    void refreshStack();
    // Notes the poster waiting on top of the pile once, until it is lifted.
    void tellTopReady();
    void clearAnswers();
    void setPieceToPoint(UIBase* piece, Vector2<tFixed> point);
    void sendPieceToPoint(UIBase* piece, Vector2<tFixed> point);
    // The spot nearest to the centre (x, y) strictly within `reach`, taken or not; -1.
    int nearestSpot(float x, float y, float reach) const;
    // The quit dialog and the pause take the rest of a touch, whose release would never
    // come: the poster a finger holds is dropped at once where it is (placed on the spot
    // under it, else sent back to the pile), before anything else can be touched.
    void dropHeldPoster();

    // The demonstration's two spots from its values: the highest (the first of equals),
    // then the highest of the rest.
    static std::vector<int> bestTwo(const std::vector<int>& values);

    // Ends any hint or demonstration: blinkers stopped, the stylus away, the demonstration's
    // pile and panels hidden, the spots' icons and the check as play has them.
    void stopHint();
    // The developer restart: every poster back on the pile, the round from its start.
    void restartRound();

    // The map drawn and its spots' values (0 to 6), spot by spot.
    const PosterMap& chosenMap() const { return map; }

    // The map to play, by its place among the playable maps; -1 (the default) draws one.
    int mapChoice;

    int phase;
    int speechStep;
    int idleHintCount;
    std::uint32_t lastUpdateTime;
    bool hintUsed;
    int hintCycle;
    bool recordRequested; // the advert's recording is asked for (the advert's own flow)
    std::string sceneFolder;
    int posterCount;
    std::vector<Vector2<tFixed>> spotPositions;
    std::vector<SpritePtr> spotPosterImages;
    std::vector<bool> spotOccupied;
    std::vector<NodePtr> spotHuds;
    std::vector<std::vector<SpritePtr>> spotHudSilhouettes;
    int hudPopupIndex;
    std::vector<NodePtr> spotNodes;
    std::vector<int> spotValues;
    std::vector<PosterInfo*> posterInfos; // owned; freed by clearAnswers
    unsigned mapIndex;
    CharacterControllerPtr elephantController;
    CharacterControllerPtr telescopeController;
    std::uint32_t telescopeTimer;
    std::uint32_t elephantTimer;
    bool telescopeRaised;
    int iconRank;
    std::vector<DragUIPtr> posters;
    std::vector<DragUIPtr> stack; // bottom first
    bool topTold = false;         // the waiting top has been noted in the usage log
    BlinkControllerPtr stackCircleBlink;
    bool dragging;
    std::vector<BlinkControllerPtr> spotHudBlinkers;
    StylusGuide stylus;
    Demonstration demonstration;
    MoveControllerPtr demoPieceMover;
    BlinkControllerPtr demoHudBlinker;
    BlinkControllerPtr checkOffBlinker;
    // Where the stylus goes: the top demonstration poster, the best spot, the second best.
    std::vector<NodePtr> stylusWaypoints;
    // Where the demonstration poster goes, centred on the best and the second-best spot.
    std::vector<NodePtr> demoPieceWaypoints;
    std::vector<NodePtr> demoHuds;
    std::vector<int> demoSpotValues;
    std::vector<int> demoSpots;        // the best demonstration spot, then the second best
    std::vector<DragUIPtr> demoPieces; // bottom first
    NodePtr mapNode;
    int placedTotal;
    int performance;
    int bonusCustomers;
    std::vector<BlinkControllerPtr> bestSpotBlinks;
    SpritePtr largeHud;
    std::vector<SpritePtr> largeSilhouettes;
    SpokenQuitDialog quitDialog;
    ButtonPtr checkButton;
    ButtonPtr checkOffButton;
    BlinkControllerPtr checkBlink;
    ButtonPtr recordButton;
    ButtonPtr playButton;
    ButtonPtr playLockedButton;
    BlinkControllerPtr recordBlinker;
    BlinkControllerPtr playBlinker;
    bool hasRecording;
    // The spoken advert: its capture, its file and its buttons' handlers.
    PosterAdvert advert;
    // The tally's report, as written to the output.
    std::vector<std::string> tallyLines;
    IdleHint idleHint;
    // The upgrade window.
    NodePtr upgradeWindow;
    RadioboxContainerPtr upgradeChoices;
    std::vector<upgradeInfo> upgradeInfos;
    std::vector<RadioboxPtr> upgradeBoxes;
    std::vector<NodePtr> upgradeHints; // each upgrade's lit card, over its own
    NodePtr upgradeCheckMark;          // the check, lit, as the demonstration points at it
    ButtonPtr starButton;
    TextPtr starCountText;
    BlinkControllerPtr starCountBlink;

private:
    bool isSpeechPlaying() const override;
    void giveIdleHint() override;

    // Speech steps.
    void introAudioCallback(AudioEventArgs const& args);
    void howToPlayAudioCallback(AudioEventArgs const& args);
    void questionPromptAudioCallback(AudioEventArgs const& args);
    void beginPlayAudioCallback(AudioEventArgs const& args);
    void HUDKidPopupCallback(AudioEventArgs const& args);
    void hintAudioCallback(AudioEventArgs const& args);
    void idleHintAudioCallback(AudioEventArgs const& args);
    // The how-to-play's rows (steps 1 to 6) and its end (step 7).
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
    void performanceAudioCallback(AudioEventArgs const& args);
    void gotoRoundEndCallback(AudioEventArgs const& args);
    void scoreCountupCallback(AudioEventArgs const& args);
    void scoreBonusCallback(AudioEventArgs const& args);
    void scoreBonusAudioCallback(AudioEventArgs const& args);

    // The upgrade window.
    void upgradeIntroAudioCallback(AudioEventArgs const& args);
    void upgradeHTP1AudioCallback(AudioEventArgs const& args);
    void upgradeHTPAudioCallback(AudioEventArgs const& args);
    void upgradeHintAudioCallback(AudioEventArgs const& args);
    void optionAudioCallback(AudioEventArgs const& args);
    void confirmAudioCallback(AudioEventArgs const& args);
    void optionCallback(UIEventArgs const& args);
    void upgradeConfirm(UIEventArgs const& args);
    void upgradeConfirmNo(UIEventArgs const& args);
    void starCallback(UIEventArgs const& args);
    std::vector<DemonstrationStep> upgradeSteps();
    void upgradeStepStarts(Demonstration& running);
    void upgradeEnded();
    void stylusArriveUpgrade(boost::shared_ptr<Object> object);
    void upgradeHint();
    void giveUpgradeIdleHint();
    // The selected upgrade's record, or none.
    const upgradeInfo* selectedUpgrade() const;
    // Shows the check while an upgrade is selected, else the check-off.
    void showUpgradeCheck();
    void showUpgradeHints(bool shown);
    // The check and the check-off back to the round's tally (a developer restart).
    void bindTally();
    bool chapterDone(int index) const;

    // Touches.
    void pieceCallback(UIEventArgs const& args);
    void dropCallback(UIEventArgs const& args);
    void arriveCallback(boost::shared_ptr<Object> object);
    void tallyScore(UIEventArgs const& args);
    void tallyScoreNo(UIEventArgs const& args);

    // The hint key's next hint, while placing.
    void placingHint();
    // Shows the check while the pile is empty and no recording is asked for, else the
    // check-off.
    void showCheck();
    // No spot lit under a finger; a spot's poster picture shows while a poster sits there.
    void unlightSpots();
    void startFlights();
    void moveTownCharacters(std::uint32_t now);
    void unlockBadge(int badge);
    // A spot's panel at its place in the map, holding `value` silhouettes (hidden), which
    // are listed in `silhouettes`; a panel nobody looks at sits lower.
    NodePtr spotPanel(const PosterSpot& spot, int value, std::vector<SpritePtr>& silhouettes);
    // The map's picture `name`, or none when the title lacks it.
    SpritePtr mapSprite(const std::string& name);
    // The seller of the round by play stage (0 Zoz, 1 Zad, 2 Rud); -1 at any other stage.
    int seller() const;
    // Once only, and never after the child has chosen to leave (`leaving`, which the
    // quit's yes sets too): the story moves on.
    void leave();

    PosterMap map;
    bool playable; // a map was drawn
    bool clockStarted;
};

} // namespace Vandrel
