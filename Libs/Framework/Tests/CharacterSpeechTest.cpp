// A figure talks while its speech plays: the mouth flaps from the start of the line to
// the speech's completion callback, under the virtual clock and the loopback mixer.

#include "AudioFixture.h"
#include "CharacterFixture.h"

#include "Vandrel/Framework/CharacterController.h"

#include <cstdlib>

using namespace Vandrel;
using namespace CharacterFixture;

class CharacterSpeechTest : public AudioFixture::Test
{
protected:
    // One 10 ms frame: audio callbacks, then the scene, as a game state runs them.
    void frame()
    {
        frames(10);
        figure->update(1000 + static_cast<unsigned>(elapsed()));
    }

    CharacterPtr figure = makeCharacter({{"idle", 4}, {"mouth", 6}});
};

TEST_F(CharacterSpeechTest, TheMouthFlapsOnlyWhileTheSpeechPlays)
{
    std::srand(3);
    CharacterControllerPtr controller(new CharacterController);
    figure->addController(controller);
    controller->setIdleAnimation("idle");
    controller->setLipFlapAnimation("mouth", true, Vector3<tFixed>());
    controller->play();
    AnimatedSpritePtr mouth = figure->getAnimation("mouth");

    struct Flaps
    {
        void onFrame(const FrameChangeEventArgs) { ++count; }
        int count = 0;
    } flaps;
    mouth->frameChangeEvent += decltype(mouth->frameChangeEvent)::fromMethod(&flaps, &Flaps::onFrame);

    frame();
    controller->playLipFlapAnimation(true);
    player->playSpeech("one.ogg", probe("line",
                                        [&](const AudioEventArgs& args)
                                        {
                                            if (args.status >= 2)
                                                controller->stopLipFlapAnimation();
                                        }));
    // The mouth's controller keeps running hidden (as any hidden animation's does):
    // what counts is what is seen.
    int talkingFrames = 0, seenFlaps = 0;
    for (int i = 0; i < 60; ++i)
    {
        const int before = flaps.count;
        frame();
        if (shown(figure, "mouth"))
        {
            ++talkingFrames;
            seenFlaps += flaps.count - before;
        }
        EXPECT_EQ(controller->isLipFlapPlaying(), shown(figure, "mouth"));
    }
    // The 300 ms line: about 30 frames of talking, with a new mouth every 83 ms.
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(2, calls[0].status);
    EXPECT_NEAR(30, talkingFrames, 3);
    EXPECT_GE(seenFlaps, 2);
    EXPECT_LE(seenFlaps, 4);
    EXPECT_FALSE(controller->isLipFlapPlaying());
    EXPECT_FALSE(player->isSpeechPlaying());
}
