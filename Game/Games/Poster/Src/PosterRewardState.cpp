#include "Vandrel/Poster/PosterRewardState.h"

#include "PosterSceneTools.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Foundation/System.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Mathematics/Random.h"
#include "Vandrel/Poster/PosterScores.h"
#include "Vandrel/SceneGraph/Font.h"
#include "Vandrel/SceneGraph/Text.h"
#include "Vandrel/Shell/GameCharacter.h"
#include "Vandrel/Shell/LS_Game.h"
#include "Vandrel/Shell/MicromodName.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include "CButtonEventQueue.h"

#include <algorithm>
#include <cstdlib>

namespace Vandrel
{

const Rtti PosterRewardState::RuntimeType("Vandrel.PosterRewardState", &VozidevUdevGameState::RuntimeType);

const char* const PosterRewardState::char_name[3] = {"zoz", "rud", "zad"};
const char* const PosterRewardState::perf_name[3] = {"gold", "silver", "bronze"};
const char* const PosterRewardState::charportrait_name[8] = {"robot", "princess", "monkey", "hamster",
                                                             "ninja", "pirate",   "duck",   "cowgirl"};
const char* const PosterRewardState::bottle_name[8] = {"yellow", "purple", "green",  "magenta",
                                                       "red",    "aqua",   "orange", "blue"};
const char* const PosterRewardState::label_name[8] = {"moon",  "tree",  "present", "cone",
                                                      "robot", "house", "spider",  "flower"};
const char* const PosterRewardState::gold_speech[12] = {"KVB_ZOZ_0484.ogg", "KVB_ZOZ_0486.ogg", "KVB_ZOZ_0488.ogg",
                                                        "KVB_ZOZ_0489.ogg", "KVB_RUD_0384.ogg", "KVB_RUD_0385.ogg",
                                                        "KVB_RUD_0387.ogg", "KVB_RUD_0388.ogg", "KVB_ZAD_0463.ogg",
                                                        "KVB_ZAD_0464.ogg", "KVB_ZAD_0465.ogg", "KVB_ZAD_0466.ogg"};
const char* const PosterRewardState::silver_speech[9] = {"KVB_ZOZ_0490.ogg", "KVB_ZOZ_0492.ogg", "KVB_ZOZ_0495.ogg",
                                                         "KVB_RUD_0393.ogg", "KVB_RUD_0394.ogg", "KVB_RUD_0395.ogg",
                                                         "KVB_ZAD_0469.ogg", "KVB_ZAD_0470.ogg", "KVB_ZAD_0471.ogg"};
const char* const PosterRewardState::bronze_speech[9] = {"KVB_ZOZ_0496.ogg", "KVB_ZOZ_0497.ogg", "KVB_ZOZ_0498.ogg",
                                                         "KVB_RUD_0396.ogg", "KVB_RUD_0397.ogg", "KVB_RUD_0398.ogg",
                                                         "KVB_ZAD_0475.ogg", "KVB_ZAD_0476.ogg", "KVB_ZAD_0477.ogg"};
const char* const PosterRewardState::kIdlePrompt = "KVB_BN_0696.ogg";
const char* const PosterRewardState::kSparkleSound = "h_SX_SparkleSfx_6.ogg";
const char* const PosterRewardState::kMusic[3] = {"h_SX_ZozGame1Music_6.ogg", "h_SX_RudGame1Music_6.ogg",
                                                  "h_SX_ZadGame1Music_6.ogg"};

namespace
{

using namespace PosterSceneTools;

const char* const SelectSound = "h_SX_SelectSfx_6.ogg";
const unsigned char MusicVolume = 60;

// The first sparkle comes about a second after the screen starts; later ones every 2 to
// 5 s, or every 100 to 300 ms for 6 s after a shake.
const std::uint32_t FirstSparkleMs = 1000;
const std::uint32_t BurstEndsAfterMs = 5999;

// Zoz's toy: body and shirt by their picks, the animal by its pick in the body's colour
// (the patterned bodies take a plain one).
const char* const ZozBodies[8] = {"blue", "brown", "pink", "yellow", "purple", "stars", "hearts", "polkadots"};
const char* const ZozShirts[8] = {"abc", "smiley", "love", "cool", "flower", "star", "bolt", "chicken"};
const char* const ZozAnimals[8] = {"dog", "cat", "rabbit", "elephant", "pig", "bear", "monkey", "bit"};
const char* const ZozAnimalColours[8] = {"blue", "brown", "pink", "yellow", "purple", "blue", "brown", "blue"};

bool isPick(int value) { return value >= 0 && value < 8; }

// A pick of the record, or a random one of the eight when none (or no valid one) was made.
int pickOrRandom(int value) { return isPick(value) ? value : Random<int>::intervalRandom(0, 7); }

// The games whose round scores give a chapter's rank, by play stage, in the order they
// are summed (the sum's rounding counts at the ranks' edges).
struct Chapter
{
    int stage;
    int kid; // the screen's kid order
    GameCharacter::Type character;
    int games;
    LS_Game::Type order[3];
};
const Chapter Chapters[] = {
    {11, 0, GameCharacter::Zoz, 3, {LS_Game::Fill, LS_Game::MultipleChoice, LS_Game::Pattern}},
    {22, 2, GameCharacter::Zad, 3, {LS_Game::Pattern, LS_Game::MultipleChoice, LS_Game::Fill}},
    {32, 1, GameCharacter::Rud, 2, {LS_Game::MultipleChoice, LS_Game::Fill}},
};

} // namespace

PosterRewardState::PosterRewardState()
    : kit(audioPlayer), kid(0), rank(0), quit(*this), sparkleElapsed(0), sparkleInterval(0), burstElapsed(0),
      burst(false)
{
    useKit(kit);
    kit.steps.setRows({
        {INTRO_SPEECH},
        {CHECK_AWAITED, [this] { uiManager.touchEnabled = true; }, nullptr, IdleHint::kDelayMs, IdleHint::Over,
         [this]
         {
             // The check blinks as the child is reminded of it.
             play(confirmBlink);
             kit.say({kIdlePrompt});
         }},
    });
    kit.steps.quietWaitsWhile([this] { return audioPlayer->isSpeechPlaying(); });
    // The question restarts the idle time as it opens, is answered and has been answered.
    quit.activity = [this] { kit.steps.quietRestart(); };
}

PosterRewardState::~PosterRewardState()
{
    joinLoader();
    quit.unload();
    releaseKeys();
    unloadGraphics();
    confirmBlink.reset();
}

void PosterRewardState::load()
{
    loadData();
    loadGraphics();
    quit.load(orthographicRoot, SpokenQuitDialog::Reward);
    uiManager.setActiveUIScene(orthographicRoot, true);
    VozidevUdevGameState::load();
}

void PosterRewardState::loadData()
{
    // Another stage shows Zoz with gold.
    kid = 0;
    rank = 0;
    for (const Chapter& chapter : Chapters)
    {
        if (chapter.stage != player->playStage)
            continue;
        float sum = 0.0f;
        for (int game = 0; game < chapter.games; ++game)
            sum += player->chapterScore[chapter.character][chapter.order[game]];
        const float average = sum / float(chapter.games);
        kid = chapter.kid;
        // The poster game's rank of the same average counts up from bronze.
        rank = 2 - PosterScores::rankOf(average);
    }
}

void PosterRewardState::loadGraphics()
{
    addTitleScene("shared");
    addTitleScene("poster_reward");
    const std::string kidName = charName();
    const double ox = double(screenOffsetX), oy = double(screenOffsetY);
    const double wx = double(handheldOffsetX), wy = double(handheldOffsetY);

    if (SpritePtr background = addSceneSprite("poster_reward/" + kidName + "_bg.png", orthographicRoot))
        background->setPosition(at(ox + 160, oy + 120, -1.5));
    if (SpritePtr dimmer = addSceneSprite("shared/BlackAlpha.png", orthographicRoot))
    {
        dimmer->setScale(at(7.5, 4.25, 1.0));
        dimmer->setPosition(at(240, 136, -0.1));
    }

    if ((check = sceneButton("shared/check", false)))
    {
        check->movePosition(at(wx + 206, Application::isHalvix() ? wy : wy + 5, 1.6));
        check->releaseEvent += UIBase::UIEvent::fromMethod(this, &PosterRewardState::confirmCallback);
        confirmBlink = blinker(check, BlinkController::EndShown, false);
        orthographicRoot->addChild(check);
    }
    if (ButtonPtr back = sceneButton("shared/back", true))
    {
        back->tag = 1; // the home key
        back->setPosition(at(5, Application::getScreenHeight() - 46, 0.8));
        back->releaseEvent += UIBase::UIEvent::fromMethod(static_cast<VozidevUdevGameState*>(this),
                                                          &VozidevUdevGameState::HardwareButtonReleasedCallback);
        orthographicRoot->addChild(back);
    }

    if (SpritePtr medal = addSceneSprite("poster_reward/" + kidName + "_" + perf_name[rank] + ".png", orthographicRoot))
        medal->setPosition(at(ox + 160, oy + 120, 1.5));

    if (player->micromodState[MicromodName::PosterFrame] == MicromodName::On)
    {
        NodePtr frame(new Node());
        if (SpritePtr fancy = addSceneSprite("poster_reward/fancy_frame.png", frame))
            fancy->movePosition(at(wx, wy, 0.1));
        orthographicRoot->addChild(frame);
    }

    const FontPtr font = Font::fromFile(System::getPath() + "fonts/NeeNoo.ttf", 16);
    if (!font)
        Debug::write("The title font fonts/NeeNoo.ttf cannot be opened: the reward shows no title",
                     DebugLevel::Warning);
    else
    {
        const std::string text = title();
        ColorRGBA<unsigned char> colour(240, 110, 170, 0);
        if (kidName == "zoz")
            colour = ColorRGBA<unsigned char>(255, 255, 255, 0);
        else if (kidName == "zad")
            colour = ColorRGBA<unsigned char>(113, 185, 255, 0);
        const struct
        {
            ColorRGBA<unsigned char> colour;
            double x, y;
        } planes[] = {{ColorRGBA<unsigned char>(0, 0, 0, 0), wx + 240, wy + 213}, {colour, wx + 238, wy + 215}};
        for (const auto& plane : planes)
        {
            TextPtr line(new Text(font, 250, 34, plane.colour));
            line->horizontalAlignment = 1;
            line->verticalAlignment = 1;
            line->setText(text);
            line->setPosition(at(plane.x, plane.y, 2));
            orthographicRoot->addChild(line);
        }
    }

    // The product, in a node of its own placed by kid.
    NodePtr product(new Node());
    if (kid == 0)
        addTitleScene("outro_zoz");
    for (const std::string& name : productPictures())
        addSceneSprite(name, product);
    static const double ProductPlaces[3][2] = {{156, 31}, {198, 76}, {151, 28}};
    product->setPosition(at(wx + ProductPlaces[kid][0], wy + ProductPlaces[kid][1], 1.5));
    orthographicRoot->addChild(product);

    for (int i = 0; i < NUM_SPARKLES; ++i)
    {
        CharacterControllerPtr controller;
        CharacterPtr sparkle = startedCharacter("sparkles", "", controller);
        if (!sparkle)
            continue;
        const double r1 = std::rand(), r2 = std::rand();
        sparkle->setPosition(at(wx - 40 + 80 * r1 / 2147483647.0, wy - 60 + 120 * r2 / 2147483647.0, 5.1));
        sparkleControllers.push_back(controller);
        orthographicRoot->addChild(sparkle);
    }
    drawn.assign(sparkleControllers.size(), false);
    sparkleInterval = FirstSparkleMs;
}

std::string PosterRewardState::title() const
{
    if (player->playerSlot == 3)
        return "YOUR";
    return toupper(player->name) + "'S";
}

std::vector<std::string> PosterRewardState::productPictures()
{
    const std::string folder = "poster_reward/";
    const int* picks = player->picks;
    switch (kid)
    {
    case 0:
    {
        const int body = isPick(picks[0]) ? picks[0] : 0;
        // No pick is the first animal; a value past the last is the outro's dog.
        const int animal = std::max(picks[1], 0);
        const int shirt = isPick(picks[2]) ? picks[2] : 0;
        const std::string stem = isPick(animal) ? folder + ZozAnimals[animal] : std::string("outro_zoz/dog");
        return {folder + "body_" + ZozBodies[body] + ".png", folder + "shirt_" + ZozShirts[shirt] + ".png",
                stem + "_" + ZozAnimalColours[body] + ".png"};
    }
    case 1:
    {
        const int bottle = pickOrRandom(picks[1]);
        const int label = pickOrRandom(picks[2]);
        return {folder + bottle_name[bottle] + "_bottle.png",
                folder + label_name[label] + "_" + bottle_name[bottle] + ".png"};
    }
    default: return {folder + charportrait_name[pickOrRandom(picks[1])] + ".png"};
    }
}

std::string PosterRewardState::toupper(std::string text)
{
    for (char& c : text)
    {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 'a' && byte <= 'z')
            c = static_cast<char>(byte - 32);
    }
    return text;
}

void PosterRewardState::unloadGraphics()
{
    check.reset();
    sparkleControllers.clear();
}

void PosterRewardState::begin()
{
    audioPlayer->setMusicVolume(MusicVolume);
    audioPlayer->playMusic(kMusic[kid], true);
    // Half a second of quiet, then the congratulation: one list, so that the check,
    // whose sound replaces it, cuts off all that is left of it.
    kit.steps.go(INTRO_SPEECH);
    kit.say({HalfSecond, congratulation()}, kit.steps.afterLine(CHECK_AWAITED, StepRunner::Ended, INTRO_SPEECH));
    uiManager.touchEnabled = true;
    VozidevUdevGameState::begin();
}

const char* PosterRewardState::congratulation() const
{
    switch (rank)
    {
    case 0: return gold_speech[std::rand() % 4 + 4 * kid];
    case 1: return silver_speech[Random<int>::intervalRandom(0, 2) + 3 * kid];
    default: return bronze_speech[Random<int>::intervalRandom(0, 2) + 3 * kid];
    }
}

void PosterRewardState::confirmCallback(UIEventArgs const&)
{
    kit.say({SelectSound}, AudioEvent::fromMethod(this, &PosterRewardState::confirmAudioCallback));
    kit.steps.quietRestart();
    uiManager.buttonsEnabled = false;
    // On the way out, as after the quit's yes.
    leaving = true;
}

void PosterRewardState::confirmAudioCallback(AudioEventArgs const& args)
{
    // Stopped or played out, the check's sound moves the story on: nothing is left on
    // the screen that could move it once the check has been pressed.
    if (args.ended())
        AdvanceToNextGameStage();
}

void PosterRewardState::update(unsigned ms)
{
    // The kit's clock still reads the previous frame until the base ticks it; the first
    // frame only starts it.
    const std::uint32_t last = kit.steps.lastUpdate();
    VozidevUdevGameState::update(ms);
    sparkle(last == 0 ? 0 : ms - last);
}

void PosterRewardState::sparkle(std::uint32_t elapsed)
{
    sparkleElapsed += elapsed;
    if (sparkleElapsed > sparkleInterval)
        twinkle();
    if (burst)
    {
        burstElapsed += elapsed;
        if (burstElapsed > BurstEndsAfterMs)
        {
            burstElapsed = 0;
            burst = false;
        }
    }
}

void PosterRewardState::twinkle()
{
    sparkleElapsed = 0;
    const double draw = std::rand() / 2147483647.0;
    sparkleInterval = burst ? std::uint32_t(100 + 200 * draw) : std::uint32_t(2000 + 3000 * draw);
    // The title may lack the sparkle: then there is nothing to twinkle.
    if (sparkleControllers.empty())
        return;
    const int k = Random<int>::intervalRandomExhaustive(0, int(sparkleControllers.size()) - 1, &drawn);
    sparkleControllers[k]->play();
    sparkleControllers[k]->pushAnimation("play");
    if (!audioPlayer->isSfxPlaying())
        audioPlayer->playSfx(kSparkleSound, nullptr, kEffectVolume, false);
}

void PosterRewardState::processAccelerometerEvent(Tovarin::Quenta::tAccelerometerData const& sample)
{
    if (shake.isAccelerationDetected(sample))
    {
        // The next frame's sparkle comes at once; a shake during a burst does not lengthen it.
        burst = true;
        sparkleElapsed = sparkleInterval;
    }
    VozidevUdevGameState::processAccelerometerEvent(sample);
}

void PosterRewardState::processButtonEvent(Tovarin::Quenta::tButtonData2 const& button)
{
    VozidevUdevGameState::processButtonEvent(button);
    const std::uint32_t keys = button.buttonState;
    if (keys & Tovarin::Quenta::kButtonHint)
        playPressEffect(*audioPlayer, BaseAudio::LimitReached);
    else if (keys & Tovarin::Quenta::kButtonHome)
    {
        // Once the check has been pressed the screen is on its way out: a yes then would
        // leave it a second time. The question itself refuses while an answer is said.
        if (!leaving)
            quit.open();
    }
    else if (keys & 0xFF)
        playWrongKey();
    kit.steps.quietRestart();
}

void PosterRewardState::exit()
{
    joinLoader();
    unloadGraphics();
    quit.unload();
    releaseKeys();
    VozidevUdevGameState::exit();
}

} // namespace Vandrel
