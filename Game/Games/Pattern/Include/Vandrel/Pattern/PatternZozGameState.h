#pragma once
// PatternZozGameState is Zoz's shirt game: a shirt design of spots, most of them filled
// already. Each of the round's three questions makes an empty spot flash and asks for a
// number (by itself, the next in a count, an odd or even one, or the answer of a sum);
// the child drags the piece showing it from a bar of seven onto the spot. A wrong drop
// is named and sent back, the third flies the answer in; the finished shirt fades into
// an outro of the child's picks (body colour, animal, print), where the round is scored
// and may earn a star. A stylus shows how to play on the first visit and as the third
// hint; the second hint opens a tutorial module, after which the round goes on.
//
// pieceInfos k < points.size() belong to spot k; the six wrong pieces of each question
// follow. Frame thread, except load and the hooks it calls (the loader thread).

#include "Vandrel/Framework/Character.h"
#include "Vandrel/Framework/CharacterController.h"
#include "Vandrel/Pattern/PatternGameState.h"
#include "Vandrel/Pattern/ZozPatternHowToPlay.h"
#include "Vandrel/SceneGraph/Sprite.h"
#include "Vandrel/SceneGraph/Text.h"
#include "Vandrel/UI/Button.h"

#include <string>
#include <vector>

namespace Vandrel
{

class PatternZozGameState : public PatternGameState
{
    VANDREL_GAME_STATE_TYPE(PatternZozGameState)

public:
    // Round states of the game's own (the base owns 8 and 9).
    enum ZozPhase
    {
        Intro = 0,
        Demonstrating = 1,
        Prompting = 2,
        Waiting = 3,
        RightFeedback = 4,
        WrongFeedback = 5,
        ShowingAnswer = 6
    };

    static const char* const kDataFile;
    // The usage log's note of each question asked, with the asked number.
    static const char* const kAskedNote;
    // And the spot it is asked for, by index, just after.
    static const char* const kSpotNote;
    static const int kBarSlots = 7;

    explicit PatternZozGameState(const std::string& dataFile = kDataFile);
    ~PatternZozGameState() override;

    void enter() override;
    void load() override;
    void begin() override;
    void update(unsigned ms) override;
    void exit() override;

    // Data and questions.
    void loadData() override;
    void loadPattern(unsigned patternIndex) override;
    void unloadPattern() override;
    void initQuestion() override;
    tFixed getBarPos(int slot, int axis) override;
    void clearAnswers() override;
    void processFinalCA() override {}
    void selectCA();
    void selectWA();
    void placePieces();
    void clearWrongAnswers();
    static int determineQuestionID(unsigned level, unsigned sublevel);
    // The text of the sum or count line at the level (empty where there is none).
    static std::string equationLine(int level, int sublevel, int answer, int operand1, int operand2);
    // The tutorial module and its parameters for the question (both empty at the review level).
    static std::pair<std::string, std::string> tutorialFor(int level, int sublevel, int answer, int operand1,
                                                           int operand2);
    // The picture of a piece showing `value`: a letter at the letter levels unless it is
    // the answer, else the number.
    std::string labelPicture(int value, bool correct) const;
    void deadClickCallback(UIEventArgs const& args);

    // The round.
    void pieceCallback(UIEventArgs const& args) override;
    void dropCallback(UIEventArgs const& args) override;
    void arriveCallback(boost::shared_ptr<Object> object) override;
    void playHint() override;
    void stopHint() override;
    bool waitingForDrop() const override { return roundState() == Waiting; }
    std::string idleLine() const override;
    void introAudioCallback(AudioEventArgs const& args) override;
    void questionPromptAudioCallback(AudioEventArgs const& args) override;
    void beginPlayAudioCallback(AudioEventArgs const& args) override;
    void gotoNextQuestCallback(AudioEventArgs const& args) override;
    void gotoRoundEndCallback(AudioEventArgs const& args) override;
    void roundEndAudioCallback(AudioEventArgs const& args) override;
    void testButtonCallback(UIEventArgs const& args) override;
    void CAAudioCallback(AudioEventArgs const& args);
    void WAAudioCallback(AudioEventArgs const& args);
    void showShirtDoneCallback(AudioEventArgs const& args);
    // The question's prompt, as questionPromptAudioCallback says it.
    std::vector<std::string> promptLines() const;
    // The spoken number inside a sentence or at its end, "nought" in Britain and Australia.
    static std::string midNumber(int n);
    static std::string endNumber(int n);

    // How to play, and the tutorial module.
    void loadHTP() override;
    void unloadHTP() override;
    void playBaseTutorial();

    // Scene.
    void loadHardwareButtons();
    void loadPaper();
    void loadSparkle();
    void loadOutro() override;
    // The outro's pictures for the child's picks (colour, animal, print; -1 and others
    // outside 0 to 7 give the first): the body, the print and the animal.
    static std::vector<std::string> outroPictures(int colour, int animal, int print);

    const std::string dataFile;

    std::string shirtFolder;
    NodePtr dashNode;
    NodePtr finalNode;
    bool barSlotTaken[kBarSlots];
    TextPtr equationText;
    SpritePtr targetNumberSprite;
    std::vector<std::string> pieceNames;
    int targetIndex;
    int answer;
    int operand1;
    int operand2;
    std::vector<bool> numberPool;
    std::vector<ButtonPtr> pointButtons;
    ButtonPtr backButton;

    SpritePtr paper;
    CharacterPtr bigSparkle;
    CharacterControllerPtr bigSparkleController;
    CharacterPtr smallSparkle;
    CharacterControllerPtr smallSparkleController;
    CharacterPtr outroStar;
    CharacterControllerPtr outroStarController;

    // The demonstration's pieces (the first is dragged), its line and the spot it fills.
    const std::vector<DragUIPtr>& htpPieces() const { return howToPlay.pieces(); }
    const TextPtr& htpText() const { return howToPlay.text(); }
    int htpTargetPoint() const { return howToPlay.dropPoint(); }

private:
    // No spot asked yet.
    static const int kNoTarget = 100;
    // Lines over and under the paper.
    static const tFixed kOnTopZ;
    static const tFixed kUnderZ;

    // The paper is up (under the shirt) at the counting and letter levels.
    bool paperUp() const;
    SpritePtr paperSprite();
    // A number or letter picture on the piece, its third child.
    void addLabel(const DragUIPtr& piece, const std::string& picture);
    // Spot k's filled look.
    void showFilled(int k, bool shown);
    // The piece's number or letter, its third child.
    void dropLabel(const DragUIPtr& piece);
    SpritePtr numberAt(int value, const Vector2<tFixed>& at);
    void removeTargetNumber();
    void finishShirt();
    void scoreRound();
    // The badges of shirts the child finished with their own drop.
    void shirtBadges();
    TextPtr makeLine(const std::string& text, tFixed z);
    CharacterPtr addCharacter(const std::string& name, CharacterControllerPtr& controller);
    bool skipping;
    // The next question after a shown answer is on its way.
    bool advancing;
    ZozPatternHowToPlay howToPlay;

    friend class ZozPatternHowToPlay;
};

} // namespace Vandrel
