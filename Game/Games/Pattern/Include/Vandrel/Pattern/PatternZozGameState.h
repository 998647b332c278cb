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

#include "Vandrel/Pattern/PatternGameState.h"
#include "Vandrel/Pattern/ZozPatternHowToPlay.h"
#include "Vandrel/Pattern/ZozPatternQuestion.h"
#include "Vandrel/Pattern/ZozPatternScene.h"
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
    void exit() override;

    // Data and questions.
    void loadData() override;
    void loadPattern(unsigned design) override;
    void unloadPattern() override;
    void initQuestion() override;
    tFixed getBarPos(int slot, int axis) override;
    void clearAnswers() override;
    void selectCA();
    void selectWA();
    void placePieces();
    void clearWrongAnswers();
    static int determineQuestionID(int level, int sublevel);
    // The question asked, and the picture of a piece showing `value` (the answer's, or not).
    const ZozPatternQuestion& askedQuestion() const { return question; }
    int answer() const { return question.answer; }
    int operand1() const { return question.operand1; }
    int operand2() const { return question.operand2; }
    std::string labelPicture(int value, bool correct) const { return question.labelPicture(gfxFolder, value, correct); }
    void deadClickCallback(UIEventArgs const& args);

    // The round.
    void pieceCallback(UIEventArgs const& args) override;
    void dropCallback(UIEventArgs const& args) override;
    void playHint() override;
    std::string idleLine() const override;

    // The second hint: the tutorial module that teaches the question's kind.
    void playBaseTutorial();

    void loadOutro() override;

    // The design's pictures' folder, and the name of each spot's piece.
    const std::string& shirtFolder() const { return shirtPictures; }
    const std::vector<std::string>& pieceNames() const { return spotNames; }
    // The spot asked for, the sum or count written on the paper, the number shown on the spot.
    int targetIndex() const { return spotAsked; }
    const TextPtr& equationText() const { return equation; }
    const SpritePtr& targetNumberSprite() const { return numberOnSpot; }
    const std::vector<ButtonPtr>& pointButtons() const { return scene.pointButtons(); }

    // The demonstration's pieces (the first is dragged), its line and the spot it fills.
    const std::vector<DragUIPtr>& htpPieces() const { return howToPlay.pieces(); }
    const TextPtr& htpText() const { return howToPlay.text(); }
    int htpTargetPoint() const { return howToPlay.dropPoint(); }

    // Lines over and under the paper.
    static const tFixed kOnTopZ;
    static const tFixed kUnderZ;

private:
    // No spot asked yet.
    static const int kNoTarget = 100;

    const std::string dataFile;

    std::string shirtPictures;
    bool barSlotTaken[kBarSlots];
    TextPtr equation;
    SpritePtr numberOnSpot;
    std::vector<std::string> spotNames;
    int spotAsked;
    std::vector<bool> numberPool;

    // A number or letter picture on the piece, its third child.
    void addLabel(const DragUIPtr& piece, const std::string& picture);
    // Spot k's filled look.
    void showFilled(int k, bool shown);
    // The piece's number or letter, its third child.
    void dropLabel(const DragUIPtr& piece);
    void removeTargetNumber();
    // The last question is over: the finished shirt, then the outro's fade.
    void roundComplete() override;
    void answerShown() override;
    void answerLanded(const PieceInfo& info) override;
    void hintStopped() override;
    void enterIntroAudio() override;
    void enterQuestionPromptAudio() override;
    void enterBeginPlayAudio() override;
    void enterGotoNextQuest() override;
    void enterCAAudio() override;
    void enterWAAudio() override;
    void scoreRound() override;
    // The verdict's lines: the star shows as its sound starts, and the round ends with them.
    void roundEndAudioCallback(AudioEventArgs const& args);
    // The badges of shirts the child finished with their own drop.
    void shirtBadges();
    ZozPatternQuestion question;
    ZozPatternScene scene;
    ZozPatternHowToPlay howToPlay;

    friend class ZozPatternHowToPlay;
    friend class ZozPatternScene;
};

} // namespace Vandrel
