// Instruction tours: each element's speech in turn on the virtual clock, the tour's
// events, and the blinking that shows which element is spoken about.

#include "UITestSupport.h"

#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Framework/BlinkController.h"
#include "Vandrel/UI/Button.h"
#include "Vandrel/UI/ListContainer.h"

#include "SoundFiles.h"
#include "TempFolder.h"

#include <CKernelMPI.h>

#include <map>
#include <set>

#include <gtest/gtest.h>

using namespace UITest;
using Tovarin::Quenta::CKernelMPI;

namespace
{

// Speech lines of known lengths, made once for the whole run.
const std::string& speechFolder()
{
    static TempFolder folder;
    static bool made = false;
    if (!made)
    {
        CKernelMPI::EnableVirtualClock(); // before the mixer is first made
        for (const auto& line :
             {std::make_pair("one.ogg", 300u), std::make_pair("two.ogg", 500u), std::make_pair("three.ogg", 200u)})
            EXPECT_TRUE(SoundFiles::writeTone(folder.folder() + line.first, line.second, SoundFiles::Format::Ogg));
        made = true;
    }
    return folder.folder();
}

struct TourLog
{
    std::vector<std::pair<int, std::uint64_t>> events; // state, ms since the tour began
    std::uint64_t startMs = 0;
    void on(const InstructionsEventArgs& args) { events.push_back({args.state, CKernelMPI::NowMs() - startMs}); }
};

class Tour : public ::testing::Test
{
protected:
    Tour() : root(sceneRoot())
    {
        player.addAudioPath(speechFolder());
        manager.setAudioPlayer(&player);
        manager.instructionsEvent += Event<void, InstructionsEventArgs const&>::fromMethod(&log, &TourLog::on);
        const char* speeches[] = {"one.ogg", "two.ogg", "three.ogg"};
        for (int i = 0; i < 3; ++i)
        {
            // The first has a highlight picture to blink; the others blink themselves.
            elements[i].reset(new Button(picture(50 * i, 0, 40, 40), picture(50 * i, 0, 40, 40),
                                         i == 0 ? picture(50 * i, 0, 40, 40) : SpritePtr()));
            elements[i]->instructionSpeech = speeches[i];
            root->addChild(elements[i]);
        }
        log.startMs = CKernelMPI::NowMs();
    }

    ~Tour() override { player.stopAllAudio(); }

    UIContainerPtr containerOf(int count)
    {
        UIContainerPtr container(new UIContainer(count));
        for (int i = 0; i < count; ++i)
            container->addUI(elements[i]);
        return container;
    }

    // One frame as the game state runs it: audio, scene, then the tour.
    void frame()
    {
        CKernelMPI::AdvanceVirtualClock(10);
        player.update();
        root->update(static_cast<unsigned>(CKernelMPI::NowMs() - log.startMs + 1));
        manager.updateUIInstructions();
    }

    // Frames until the tour stops (or a limit); the cull modes `watched` took on the way.
    std::set<int> runTour(const SpatialPtr& watched, unsigned limitMs = 3000)
    {
        std::set<int> seen;
        for (unsigned ms = 0; manager.instructionsRunning && ms < limitMs; ms += 10)
        {
            frame();
            if (watched)
                seen.insert(watched->cullMode);
        }
        return seen;
    }

    std::vector<int> states() const
    {
        std::vector<int> result;
        for (const auto& event : log.events)
            result.push_back(event.first);
        return result;
    }

    TourLog log;
    AudioPlayer player;
    UIManager manager;
    NodePtr root;
    ButtonPtr elements[3];
};

} // namespace

TEST_F(Tour, SpeaksEachElementInTurnAndBlinksIt)
{
    elements[1]->cullMode = Spatial::CullHidden;
    manager.setActiveInstructionContainer(containerOf(3));
    manager.startInstructions();
    EXPECT_TRUE(player.isSpeechPlaying());
    EXPECT_EQ(1, elements[0]->highlightGeo->getControllerQuantity());

    // The cull modes each picture took while each element was spoken about: only the
    // element presented blinks, and one whose turn is over stays as its blink left it.
    const SpatialPtr watched[] = {elements[0]->highlightGeo, elements[1]};
    std::map<std::pair<std::size_t, int>, std::set<int>> seen; // (element, picture) -> modes
    for (unsigned ms = 0; manager.instructionsRunning && ms < 3000; ms += 10)
    {
        frame();
        if (!manager.instructionsRunning)
            break;
        for (int i = 0; i < 2; ++i)
            seen[{log.events.size() - 1, i}].insert(watched[i]->cullMode);
    }
    const std::set<int> blinking = {Spatial::CullHidden, Spatial::CullNever};
    EXPECT_EQ(blinking, seen[std::make_pair(0u, 0)]);
    EXPECT_EQ(std::set<int>{Spatial::CullHidden}, seen[std::make_pair(0u, 1)]);
    EXPECT_EQ(std::set<int>{Spatial::CullHidden}, seen[std::make_pair(1u, 0)]);
    EXPECT_EQ(blinking, seen[std::make_pair(1u, 1)]);
    EXPECT_EQ(std::set<int>{Spatial::CullHidden}, seen[std::make_pair(2u, 0)]);
    EXPECT_EQ(std::set<int>{Spatial::CullNever}, seen[std::make_pair(2u, 1)]);

    ASSERT_EQ((std::vector<int>{0, 1, 1, 2}), states());
    // Each step waits for the speech before it: 300, then 500, then 200 ms.
    EXPECT_GE(log.events[1].second, 300u);
    EXPECT_LT(log.events[1].second, 400u);
    EXPECT_GE(log.events[2].second - log.events[1].second, 500u);
    EXPECT_LT(log.events[2].second - log.events[1].second, 600u);
    EXPECT_GE(log.events[3].second - log.events[2].second, 200u);
    EXPECT_LT(log.events[3].second - log.events[2].second, 300u);

    // Blinking ends hidden on a highlight picture and shown on an element blinking itself.
    EXPECT_EQ(Spatial::CullHidden, elements[0]->highlightGeo->cullMode);
    EXPECT_EQ(Spatial::CullNever, elements[1]->cullMode);
    for (const ButtonPtr& element : elements)
    {
        EXPECT_EQ(0, element->getControllerQuantity());
        EXPECT_EQ(0, element->highlightGeo ? element->highlightGeo->getControllerQuantity() : 0);
    }
    EXPECT_EQ(elements[2], manager.instructing);
    EXPECT_FALSE(player.isSpeechPlaying());
}

// Resumed while it runs, the tour speaks the element again and starts its blink over
// where it is, still attached.
TEST_F(Tour, ResumingARunningTourStartsTheElementOverInPlace)
{
    manager.setActiveInstructionContainer(containerOf(2));
    manager.startInstructions();
    for (int i = 0; i < 10; ++i)
        frame();
    const std::uint64_t resumedAt = CKernelMPI::NowMs() - log.startMs;
    manager.resumeInstructions();
    EXPECT_EQ(1, elements[0]->highlightGeo->getControllerQuantity());
    EXPECT_EQ(manager.blinkController->getObject(), elements[0]->highlightGeo);
    EXPECT_TRUE(manager.blinkController->isPlaying());
    EXPECT_TRUE(player.isSpeechPlaying());
    runTour(SpatialPtr());
    ASSERT_EQ((std::vector<int>{0, 1, 2}), states());
    // The first element's 300 ms of speech, counted from the resume.
    EXPECT_GE(log.events[1].second - resumedAt, 300u);
    EXPECT_LT(log.events[1].second - resumedAt, 400u);
}

TEST_F(Tour, OneElementTourStartsAndStops)
{
    manager.setActiveInstructionContainer(containerOf(1));
    manager.startInstructions();
    runTour(SpatialPtr());
    EXPECT_EQ((std::vector<int>{0, 2}), states());
}

TEST_F(Tour, ListThatDoesNotWrapEndsAtItsLastElement)
{
    ListContainerPtr list(new ListContainer(ListContainer::Horizontal, 3, 50, Vector3<tFixed>(), false));
    for (const ButtonPtr& element : elements)
    {
        root->removeChild(element);
        list->addUI(element);
    }
    manager.setActiveInstructionContainer(list);
    manager.startInstructions();
    runTour(SpatialPtr());
    EXPECT_FALSE(manager.instructionsRunning);
    EXPECT_EQ((std::vector<int>{0, 1, 1, 2}), states());
}

TEST_F(Tour, StoppedTourResumesWithSpeechAndBlink)
{
    manager.setActiveInstructionContainer(containerOf(2));
    manager.startInstructions();
    for (int i = 0; i < 10; ++i)
        frame();
    manager.stopInstructions();
    EXPECT_FALSE(player.isSpeechPlaying());
    EXPECT_EQ(0, elements[0]->highlightGeo->getControllerQuantity());
    for (int i = 0; i < 50; ++i)
        frame(); // stopped: no step however long it waits
    EXPECT_EQ((std::vector<int>{0, 2}), states());

    manager.resumeInstructions();
    EXPECT_TRUE(player.isSpeechPlaying());
    EXPECT_EQ(1, elements[0]->highlightGeo->getControllerQuantity());
    EXPECT_EQ(Spatial::CullHidden, elements[0]->highlightGeo->cullMode);
    EXPECT_EQ(1u, runTour(elements[0]->highlightGeo, 260).count(Spatial::CullNever));
    runTour(SpatialPtr());
    EXPECT_EQ((std::vector<int>{0, 2, 1, 2}), states());

    // Started again while running: back to the first element, 0 again and no 2 between.
    manager.startInstructions();
    frame();
    manager.startInstructions();
    EXPECT_EQ((std::vector<int>{0, 2, 1, 2, 0, 0}), states());
    EXPECT_EQ(1, elements[0]->highlightGeo->getControllerQuantity());
}

TEST_F(Tour, ClearedManagerStepsNoTour)
{
    manager.setActiveInstructionContainer(containerOf(3));
    manager.startInstructions();
    manager.clear();
    runTour(SpatialPtr(), 1000);
    EXPECT_EQ((std::vector<int>{0}), states());
    EXPECT_TRUE(manager.instructionsRunning);
    manager.stopInstructions(); // with no controller left: stops the speech, reports it
    EXPECT_EQ((std::vector<int>{0, 2}), states());
}
