#pragma once
// PatternZadGameState is Zad's map game: a map of numbered shapes, some taken out, and a
// bar holding them with look-alike decoys. The child drags each missing shape into its
// hole; a right drop is praised and named, a wrong one sends every misplaced piece
// flying back, and the third wrong drop of a question flies the answer in. The map and
// its HUD come in at the start, a stylus shows how to play on the first visit (and as
// the third hint), and the round's share of first drops right moves the level over
// three rounds.
//
// Each shape placed is a question of the round. Piece k of `pieces` belongs on point k;
// decoys follow the shapes. Frame thread, except load and the hooks it calls.

#include "Vandrel/Framework/Character.h"
#include "Vandrel/Pattern/PatternGameState.h"
#include "Vandrel/Pattern/ZadPatternHowToPlay.h"
#include "Vandrel/Pattern/ZadPatternMap.h"
#include "Vandrel/Pattern/ZadPatternScene.h"
#include "Vandrel/UI/Button.h"

#include <array>
#include <string>
#include <vector>

namespace Vandrel
{

class PatternZadGameState : public PatternGameState
{
    VANDREL_GAME_STATE_TYPE(PatternZadGameState)

public:
    static const char* const kDataFile;
    // The usage log's note of each question, as it is asked: the hole to fill next, by index.
    static const char* const kHoleNote;

    explicit PatternZadGameState(const std::string& dataFile = kDataFile);
    ~PatternZadGameState() override;

    void enter() override;
    void load() override;
    void begin() override;
    void exit() override;
    void processTouchEvent(Tovarin::Quenta::tTouchData const& touch) override;
    void processAccelerometerEvent(Tovarin::Quenta::tAccelerometerData const& sample) override;

    // Data and questions.
    void loadData() override;
    void loadPattern(unsigned design) override;
    void initQuestion() override;
    tFixed getBarPos(int slot, int axis) override;
    void clearAnswers() override;
    // Notes the first open hole still empty (kHoleNote).
    void tellNextHole();
    static int determineQuestionID(int level, int sublevel);
    // What piece k says when picked up.
    std::string shapeSpeech(int k) const;
    // The line that names a placed shape.
    std::vector<std::string> shapeLine(int k) const;
    bool isRotationRound() const;

    // Drops and hints.
    void pieceCallback(UIEventArgs const& args) override;
    void dropCallback(UIEventArgs const& args) override;
    bool customDropCheck(UIEventArgs const& args) override;
    void customDropCAEffect(UIEventArgs const& args) override;
    void playHint() override;
    std::string idleLine() const override;

    // Scene.
    void loadBG() override;

    // Turning, in rotation rounds.
    void rotatePress(UIEventArgs const& args);
    void rotatePieces(UIEventArgs const& args);
    void rotatePiecesNo(UIEventArgs const& args);
    void rolloffCallback(UIEventArgs const& args);

    // The holes the round asks to fill, by point.
    const std::vector<int>& questionCAs() const { return holesAsked; }
    // The hole a hint or the second wrong drop lights (-1: none yet), and the point the
    // last misplaced piece left.
    int hintPoint() const { return flashingHole; }
    int lastWrongPoint() const { return lastWrongHole; }
    // The piece under the finger, or null.
    const UIBase* heldPiece() const { return pieceHeld; }
    const ButtonPtr& rotateOnButton() const { return scene.rotateOnButton(); }
    const ButtonPtr& rotateOffButton() const { return scene.rotateOffButton(); }
    const CharacterPtr& rotateBox() const { return scene.rotateBox(); }
    const ButtonPtr& backButton() const { return scene.backButton(); }

    // The demonstration's pieces (the first is dragged).
    const std::vector<DragUIPtr>& demoPieces() const { return howToPlay.pieces(); }

private:
    // Survives rounds and states, like the first pick of level 3, sublevel 2 it keeps.
    static int last_selected_CA_idx;

    const std::string dataFile;
    int flashingHole;
    int lastWrongHole;
    bool tiltLatched;
    std::array<bool, 8> barSlotUsed;
    std::vector<int> holesAsked;
    // Raw: the piece under the finger, one of `pieces`, which hold it; cleared on release.
    UIBase* pieceHeld;

    // The HUD's animations are over: the map with the question's shapes, then the
    // demonstration's board for a first visit.
    void mapComesIn();
    void boardComesIn();
    // Children 0 (hole), 1 (highlight) and 2 (filled) of every point: the filled look where
    // a piece holds it, else the hole.
    void repaintPoints();
    // Every point shown: the whole map, its open holes among its shapes.
    void showMap();
    // A free point drawn at random; -1 when every point is taken.
    int randomFreePoint();
    bool demonstrationDue() const;
    // Selection for turning: `piece` alone (or none) selected, the rotate button to match.
    void select(UIBase* piece, bool selected);
    void showRotateButton();
    void turnSelected(int by);
    void enterIntroAudio() override;
    void enterQuestionPromptAudio() override;
    void enterBeginPlayAudio() override;
    void enterGotoNextQuest() override;
    void enterWAAudio() override;
    void scoreRound() override;
    void hintStopped() override;
    void answerShown() override;
    void roundComplete() override;
    std::string scenePrefix() const;
    ZadPatternMap map;
    ZadPatternScene scene;
    ZadPatternHowToPlay howToPlay;

    friend class ZadPatternHowToPlay;
    friend class ZadPatternMap;
    friend class ZadPatternScene;
};

} // namespace Vandrel
