#pragma once
// NISTestGameState plays one cutscene script: the kid's intro before its games or its
// outro after the store, with the chapter's music loop. The child skips it with a touch
// anywhere (tablet) or key A (handheld), or quits through the spoken quit question (home
// or back); either way it is left once. When it ends or is skipped the story moves on:
// after an intro to the kid's first option picker, after an outro to the chapter picker,
// and a single stage from the developer menu goes back there. Watching a chapter's last
// outro earns that chapter's badge, and the cutscenes earn their achievements, each once.
//
// Entering an intro draws the kid's request (ScuttlebuttRequest); with cheats on, the
// developer's request line (ScuttlebuttOverlay) may stand the script still for a while.
//
// The script's scene is built while the screen loads; its step 0 starts at the first
// update, on the frame thread. A script that cannot be read leaves the music, the skip
// and the quit question.

#include "Vandrel/Flow/NISHost.h"
#include "Vandrel/Framework/AudioEventArgs.h"
#include "Vandrel/Shell/VozidevUdevGameState.h"
#include "Vandrel/UI/UIEventArgs.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>

namespace Vandrel
{

class NISEngine;
class ScuttlebuttOverlay;
class SpokenQuitDialog;

class NISTestGameState : public VozidevUdevGameState, public NISHost
{
    VANDREL_GAME_STATE_TYPE(NISTestGameState)

public:
    // `name`: the script relative to the title folder ("data/NIS_1.1_zoz_intro.json").
    explicit NISTestGameState(const std::string& name);
    ~NISTestGameState() override;

    void enter() override;
    void load() override;
    void update(unsigned ms) override;
    void begin() override;
    void exit() override;
    void processTouchEvent(Tovarin::Quenta::tTouchData const& touch) override;
    void processButtonEvent(Tovarin::Quenta::tButtonData2 const& button) override;

    // The screen's scene, the skip button, the quit question and the script.
    void LoadMenu();
    void LoadNISData(const std::string& name);
    // Leaves for the next play stage, once: skip and the script's end both come here.
    // Nothing while the quit question is open or its answer is spoken.
    void ExitScreen();

    void ExitAudioCallback(AudioEventArgs const& args);
    void ButtonReleasedCallback(UIEventArgs const& args);

    // The music loop of the script's chapter.
    static std::string musicFor(const std::string& name);

    bool addCutsceneScene(const std::string& scene) override;
    SpritePtr cutsceneSprite(const std::string& name) override;
    CharacterPtr cutsceneCharacter(const std::string& name) override;
    NodePtr cutsceneContent() override { return content; }
    // The script's end; while the quit question holds the screen it waits for the "no".
    void leaveCutscene() override;
    // Once a visit: the script replays from step 0 on the return, and pushing again would
    // never let it end.
    void pushChangeMaking() override;

    const std::string scriptName;
    bool exiting;
    bool changeMakingPushed;
    bool leaveAfterAnswer;
    unsigned lastUpdateTime;
    NodePtr menuNode;
    NodePtr content;
    ButtonPtr skipButton;
    std::unique_ptr<SpokenQuitDialog> quitDialog;
    std::unique_ptr<ScuttlebuttOverlay> overlay;
    boost::shared_ptr<NISEngine> engine;

private:
    // Badges and achievements the script's name earns and the player lacks.
    void giveAwards();
};

} // namespace Vandrel
