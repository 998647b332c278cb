/*
 * Runs a fill round on bare nodes and silent clips, so its phases move on when a clip reports that
 * it has finished. Loading builds in order: level data, then number slots, then one unit per slot.
 * After that, update watches the phase: it starts one response per fill, asks again after a wrong
 * one and moves on after a right or auto-completed one. Intro, retry and next question all meet in
 * questionPromptAudioCallback, where hintActive decides whether a new question is set up or the
 * current one is repeated.
 */
#include "TestFillGameState.h"

#include "Vandrel/Fill/FillRound.h"
#include "Vandrel/Framework/BlinkController.h"
#include "Vandrel/Shell/RoundEnd.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <boost/make_shared.hpp>

namespace Vandrel
{

const Rtti TestFillGameState::RuntimeType("Vandrel.TestFillGameState", &FillGameState::RuntimeType);

namespace
{
// Stands in for a spoken line where only the finished event matters; the callback passed along
// with it carries the round forward.
const char* const Silence = "quarter_second_silence.ogg";
}

TestFillGameState::TestFillGameState(GameCharacter::Type kid, const std::string& dataFile)
    : FillGameState(kid), dataFile(dataFile)
{
}

void TestFillGameState::load()
{
    applyReplayRule();
    // Comes before the base load because loadNumbers counts its slots from levelData.
    loadData();
    FillGameState::load();
}

void TestFillGameState::exit()
{
    // Once the list is empty, pressButton throws until loadButtons has filled it again.
    buttons.clear();
    FillGameState::exit();
}

void TestFillGameState::loadData() { readFillData(dataFile); }

void TestFillGameState::loadButtons()
{
    FillGameState::loadButtons();
    // Tags 0 to 5 match the positions in buttons, provided the list starts empty; pressButton
    // relies on that match.
    for (int tag = 0; tag < 6; ++tag)
    {
        ButtonPtr button(new Button(boost::make_shared<Node>(), boost::make_shared<Node>(), SpatialPtr()));
        button->tag = tag;
        button->pressEvent += UIBase::UIEvent::fromMethod<FillGameState>(this, &FillGameState::buttonCallback);
        orthographicRoot->addChild(button);
        buttons.push_back(button);
        keyNodes.push_back(button);
    }
}

void TestFillGameState::loadNumbers()
{
    FillGameState::loadNumbers();
    // The count depends on the level and sublevel, so both must be set before loading.
    for (unsigned i = 0; i < FillLevels::slotCount(levelData, roundLevel, roundSublevel); ++i)
    {
        boost::shared_ptr<Node> slot = boost::make_shared<Node>();
        slot->addChild(boost::make_shared<Node>());
        slot->addChild(boost::make_shared<Node>());
        slot->addController(boost::make_shared<BlinkController>(250));
        orthographicRoot->addChild(slot);
        numberLabels.push_back(slot);
    }
}

void TestFillGameState::loadUnits()
{
    // Sized by numberLabels, so loadNumbers has to run first; a figure and its animator share an
    // index.
    for (std::size_t i = 0; i < numberLabels.size(); ++i)
    {
        CharacterPtr unit = boost::make_shared<Character>();
        CharacterControllerPtr controller = boost::make_shared<CharacterController>();
        unit->addController(controller);
        orthographicRoot->addChild(unit);
        unitFigures.push_back(unit);
        unitAnimators.push_back(controller);
    }
}

void TestFillGameState::pressButton(int identifier)
{
    // Calls the callback directly with the button as sender. An identifier outside the list throws
    // std::out_of_range, a negative one too, since the cast makes it huge.
    UIEventArgs args{0, 0, buttons.at(std::size_t(identifier)).get()};
    buttonCallback(args);
}

void TestFillGameState::update(unsigned ms)
{
    if (phase() >= FillingRight && phase() <= FillingOver && !responseStarted)
    {
        // Set before the response starts, so later frames in the same filling phase don't start it
        // again; the next prompt clears it.
        responseStarted = true;
        playFillResponse();
    }
    else if (phase() == WrongHeard)
    {
        emptyVat();
        // Marks the coming prompt as a repeat, so the same question is kept and initQuestion is
        // skipped.
        hintActive = true;
        kit.steps.go(Asking);
        AudioEventArgs finished;
        finished.status = AudioEventArgs::Finished;
        questionPromptAudioCallback(finished);
    }
    else if ((phase() == RightHeard || phase() == AutoCompleteHeard) && !audioPlayer->isSpeechPlaying())
    {
        // With 5 questions, indexes 0 to 3 lead to another question and index 4 to the round's
        // end.
        if (questionAt < int(questionCount) - 1)
        {
            // Leaving the heard phase now keeps the next frame from queueing the silence and
            // advancing twice.
            kit.steps.go(NextQuestion);
            audioPlayer->playSpeech(Silence,
                                    AudioEvent::fromMethod<FillGameState>(this, &FillGameState::gotoNextQuestCallback));
        }
        else if (startRoundEnd("half_second_silence.ogg"))
            kit.steps.go(RoundEnding);
    }
    FillGameState::update(ms);
}

void TestFillGameState::playFillResponse()
{
    if (phase() == FillingRight)
    {
        audioPlayer->playSpeech(Silence,
                                AudioEvent::fromMethod<FillGameState>(this, &FillGameState::fillCorrectAudioCallback));
        return;
    }
    // Counted before the test: from 0, the first two wrong fills get the under or over response,
    // and the third is auto-completed.
    ++wrongTries;
    if (wrongTries > 2)
    {
        // targetIndex is one less than the amount asked, so index 4 fills 5 units.
        unitCount = targetIndex + 1;
        audioPlayer->playSpeech(
            Silence, AudioEvent::fromMethod<FillGameState>(this, &FillGameState::fillAutoCompleteAudioCallback));
    }
    else if (phase() == FillingUnder)
        audioPlayer->playSpeech(Silence,
                                AudioEvent::fromMethod<FillGameState>(this, &FillGameState::fillUnderAudioCallback));
    else
        audioPlayer->playSpeech(Silence,
                                AudioEvent::fromMethod<FillGameState>(this, &FillGameState::fillOverAudioCallback));
}

void TestFillGameState::fillCorrectAudioCallback(AudioEventArgs const& args)
{
    FillGameState::fillCorrectAudioCallback(args);
    noteResponseHeard();
}

void TestFillGameState::fillUnderAudioCallback(AudioEventArgs const& args)
{
    FillGameState::fillUnderAudioCallback(args);
    noteResponseHeard();
}

void TestFillGameState::fillOverAudioCallback(AudioEventArgs const& args)
{
    FillGameState::fillOverAudioCallback(args);
    noteResponseHeard();
}

void TestFillGameState::fillAutoCompleteAudioCallback(AudioEventArgs const& args)
{
    FillGameState::fillAutoCompleteAudioCallback(args);
    noteResponseHeard();
}

void TestFillGameState::noteResponseHeard()
{
    // Read after the base callback has run, so the entry is the phase the response led to, not the
    // filling phase it came from.
    responsesHeard.push_back(phase());
    // The hook is optional, and calling an empty std::function would throw.
    if (onResponseHeard)
        onResponseHeard();
}

void TestFillGameState::stopHint()
{
    if (hintActive && hintLevel == 1)
        audioPlayer->stopSpeech();
    if (phase() == Demonstrating)
        kit.steps.go(Waiting);
}

void TestFillGameState::introAudioCallback(AudioEventArgs const& args)
{
    if (args.status == AudioEventArgs::Finished)
        questionPromptAudioCallback(args);
}

void TestFillGameState::howToPlayAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    ++demonstrations;
    // Holds this phase until the silence ends, when beginPlayAudioCallback turns it into Waiting;
    // stopHint can do so earlier.
    kit.steps.go(Demonstrating);
    audioPlayer->playSpeech(Silence,
                            AudioEvent::fromMethod<FillGameState>(this, &FillGameState::beginPlayAudioCallback));
}

void TestFillGameState::questionPromptAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    if (!hintActive)
    {
        initQuestion();
        responseStarted = false;
        kit.steps.go(Asking);
        refreshButtons();
    }
    // Needed on the repeat path as well, or update would ignore the next fill.
    responseStarted = false;
    ++prompts;
    // Looked up after initQuestion, so it follows the question just set up: level 1, sublevel 2
    // and targetIndex 4 read entry [1][2][4], the clip for amount 5.
    const std::string number =
        levelData["number_speech"][unsigned(roundLevel)][unsigned(roundSublevel)][unsigned(targetIndex)].asString();
    audioPlayer->playSpeechList({number},
                                AudioEvent::fromMethod<FillGameState>(this, &FillGameState::beginPlayAudioCallback));
    idleHint.restart();
}

void TestFillGameState::beginPlayAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    // Ends the repeat; if it stayed set, the next question's prompt would skip initQuestion.
    hintActive = false;
    idleHint.restart();
    // Other phases are left alone, so a prompt that ends late can't pull a fill already under way
    // back to Waiting.
    if (phase() == Asking || phase() == Demonstrating)
        kit.steps.go(Waiting);
}

void TestFillGameState::gotoNextQuestCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    ++questionAt;
    kit.steps.go(NextQuestion);
    hintLevel = -1;
    // The prompt callback ignores any status but Finished, so one is made up here to ask the next
    // question at once.
    AudioEventArgs finished;
    finished.status = AudioEventArgs::Finished;
    questionPromptAudioCallback(finished);
}

void TestFillGameState::gotoRoundEndCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    FillGameState::gotoRoundEndCallback(args);
    grade = scoreRound();
    // Grades other than 2 still play a silence, so roundEndAudioCallback is reached either way.
    outro = {grade == 2 ? "KVB_BN_0702.ogg" : "quarter_second_silence.ogg"};
    if (grade == 2)
        RoundEnd::awardStar(*player, *this, kid, FillRound::starGames(kid), outro, "KVB_BN_0703.ogg",
                            "KVB_BN_0704.ogg");
    audioPlayer->playSpeechList(outro,
                                AudioEvent::fromMethod<FillGameState>(this, &FillGameState::roundEndAudioCallback));
}

} // namespace Vandrel
