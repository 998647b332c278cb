// A pause (the device sleeping, the window losing its focus) while the quit question is
// open, on a screen of each family and on a picker, on both models: after the resume the
// screen stays under the question, still and quiet, the question goes on, touches beside
// it do nothing, and "no" gives the screen back as if nothing had paused it. Each screen
// is started as its storm driver starts it, and the same run without the pause is the
// reference.

#include "Storm/StormScreen.h"

#include "Vandrel/Shell/VozidevUdevGameState.h"
#include "Vandrel/UI/DialogBox.h"

#include "CAudioMPI.h"
#include "CButtonEventQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

using Vandrel::VozidevUdevGameState;

const std::set<std::string> kQuestionLines = {"h_WIXL_HomeSfx_6.wav", "VRE_NA_0035.wav", "VRE_NA_0036.wav",
                                              "half_second_silence.wav", "VRE_NA_0037.wav"};
// What the pause itself adds: the tablet's chimes and records.
const std::set<std::string> kPauseMarks = {"h_WIXL_PauseSfx_6.wav", "h_WIXL_UnPauseSfx_6.wav", "ActivityPause",
                                           "ActivityUnpause"};

// The screen is talking this long after it has begun; the question is said in full
// within kQuestionMs of the home key; the screen is heard for a while after the "no".
const unsigned kTalkingMs = 960;
const unsigned kQuestionMs = 10500;
const unsigned kAfterNoMs = 4000;

struct Case
{
    const char* screen; // the storm driver's name
    const char* model;  // "tablet" or "handheld"
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.screen << "/" << c.model; }

std::string fileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// One screen started on its bench, played by frames, its transcript kept: what was
// heard and logged in order, the pause's own marks left out.
class Run
{
public:
    explicit Run(const Case& c)
    {
        const StormScreens::Entry* entry = StormScreens::find(c.screen);
        if (!entry)
        {
            ADD_FAILURE() << "no driver " << c.screen;
            return;
        }
        ProductBench::Options options =
            std::string(c.model) == "handheld" ? ProductBench::handheld() : ProductBench::Options();
        driver = entry->make();
        driver->configure(options);
        bench.reset(new GameBench(options));
        screen = dynamic_cast<VozidevUdevGameState*>(driver->start(*bench));
        if (!screen)
        {
            ADD_FAILURE() << "the screen did not start";
            return;
        }
        runFor(kTalkingMs);
    }

    // The home key and the question's first frames; the screen's line sounding then.
    testing::AssertionResult openQuestion()
    {
        const std::vector<std::string> talking = soundsNow(false);
        if (talking.empty())
            return testing::AssertionFailure() << "the screen says nothing to keep quiet";
        bench->press(Tovarin::Quenta::kButtonHome);
        frames(1);
        bench->release(Tovarin::Quenta::kButtonHome);
        frames(1);
        if (!screen->isModal() || !dialog() || !dialog()->noButton)
            return testing::AssertionFailure() << "the home key opened no question";
        transcript.push_back("question");
        frames(8);
        return testing::AssertionSuccess();
    }

    // The application suspended for a while, then resumed: on the tablet by a finger
    // lifted on the question's "no" (the lift resumes and answers nothing), then as on the
    // handheld by the application manager.
    void pause()
    {
        bench->focusLost();
        bench->frames(20);
        if (bench->options().screenWidth == 480)
        {
            const ProductBench::Point no = bench->screenPointOf(*dialog()->noButton);
            bench->tap(no.x, no.y);
            EXPECT_TRUE(screen->isModal()) << "the lift resumed, back under the question";
        }
        bench->focusGained();
    }

    // Two taps beside the dialog's buttons.
    void tapBeside()
    {
        const ProductBench::Options& o = bench->options();
        for (const ProductBench::Point at : {ProductBench::Point{8, 8}, {o.screenWidth - 8, o.screenHeight / 2}})
        {
            bench->tap(at.x, at.y);
            collect();
        }
    }

    // The question's dialog; null when none is open.
    const Vandrel::DialogBox* dialog() const
    {
        return dynamic_cast<const Vandrel::DialogBox*>(screen->modalScene().get());
    }

    testing::AssertionResult answerNo()
    {
        if (!dialog() || !dialog()->noButton)
            return testing::AssertionFailure() << "no dialog to answer";
        transcript.push_back("no");
        bench->touchObject(*dialog()->noButton);
        collect();
        return testing::AssertionSuccess();
    }

    void runFor(unsigned ms) { frames(int(ms / bench->options().frameMs)); }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            bench->frame();
            collect();
        }
    }

    // The sounds alive now but the question's, by file name: those paused or those not.
    std::vector<std::string> soundsNow(bool paused) const
    {
        std::vector<std::string> names;
        for (const Tovarin::Quenta::CAudioMPI::SoundInfo& sound : Tovarin::Quenta::CAudioMPI().GetSounds())
            if (sound.paused == paused && !kQuestionLines.count(fileName(sound.path)) &&
                !kPauseMarks.count(fileName(sound.path)))
                names.push_back(fileName(sound.path));
        return names;
    }

    // What was heard and logged in order, the pause's own marks left out.
    std::vector<std::string> transcript;
    std::unique_ptr<GameBench> bench;
    VozidevUdevGameState* screen = nullptr; // raw: the stack owns it

private:
    void collect()
    {
        const std::vector<std::string> started = bench->soundFilesFrom(soundsSeen);
        soundsSeen += started.size();
        for (const std::string& file : started)
            if (!kPauseMarks.count(file))
                transcript.push_back(file);
        const std::vector<Json::Value> log = bench->log();
        for (; recordsSeen < log.size(); ++recordsSeen)
            if (!kPauseMarks.count(log[recordsSeen]["record"].asString()))
                transcript.push_back("record " + log[recordsSeen]["record"].asString());
    }

    std::unique_ptr<StormScreen> driver;
    std::size_t soundsSeen = 0;
    std::size_t recordsSeen = 0;
};

// Plays the case: the question opened while the screen talks, with or without a pause
// under it, said in full, two taps beside it, "no", and the screen's frames after it.
// The transcript heard and logged; empty, with a failure added, when a step failed.
std::vector<std::string> play(const Case& c, bool pausing)
{
    Run run(c);
    if (!run.screen)
        return {};
    const testing::AssertionResult opened = run.openQuestion();
    if (!opened)
    {
        ADD_FAILURE() << opened.message();
        return {};
    }
    if (pausing)
    {
        const std::vector<std::string> held = run.soundsNow(true);
        run.pause();
        run.runFor(kQuestionMs / 2);
        EXPECT_TRUE(run.screen->isPaused() && run.screen->isModal()) << "back under the question";
        EXPECT_EQ(run.soundsNow(false), std::vector<std::string>{}) << "the screen's lines stay quiet";
        EXPECT_EQ(run.soundsNow(true), held) << "and held";
        if (const Vandrel::NodePtr& picture = run.screen->pausePicture())
        {
            EXPECT_EQ(picture->cullMode, Vandrel::Spatial::CullHidden) << "the pause picture goes with the pause";
        }
        run.runFor(kQuestionMs / 2);
    }
    else
        run.runFor(kQuestionMs);
    run.tapBeside();
    EXPECT_TRUE(run.screen->isModal()) << "a touch beside the dialog answers nothing";
    const testing::AssertionResult answered = run.answerNo();
    if (!answered)
    {
        ADD_FAILURE() << answered.message();
        return {};
    }
    run.runFor(kAfterNoMs);
    // The lines the question held, given back.
    for (const std::string& file : run.soundsNow(false))
        run.transcript.push_back("sounding " + file);
    for (const std::string& file : run.soundsNow(true))
        run.transcript.push_back("paused " + file);
    return run.transcript;
}

class QuitQuestionPause : public testing::TestWithParam<Case>
{
};

// The question said in full, nothing of the screen under it, and the same after "no".
TEST_P(QuitQuestionPause, TheScreenStaysUnderTheQuestionAndNoGoesOnAsWithoutThePause)
{
    const std::vector<std::string> reference = play(GetParam(), false);
    ASSERT_FALSE(reference.empty());
    EXPECT_EQ(play(GetParam(), true), reference);
}

INSTANTIATE_TEST_SUITE_P(OneOfEachFamily, QuitQuestionPause,
                         testing::Values(Case{"FillZoz", "tablet"}, Case{"FillZoz", "handheld"},
                                         Case{"MultipleChoiceZoz", "tablet"}, Case{"MultipleChoiceZoz", "handheld"},
                                         Case{"PatternZoz", "tablet"}, Case{"PatternZoz", "handheld"},
                                         Case{"Poster", "tablet"}, Case{"Poster", "handheld"},
                                         Case{"StoreFirstVisit", "tablet"}, Case{"StoreFirstVisit", "handheld"},
                                         Case{"OptionPicker", "tablet"}, Case{"OptionPicker", "handheld"}),
                         [](const testing::TestParamInfo<Case>& info)
                         { return std::string(info.param.screen) + "_" + info.param.model; });

} // namespace
