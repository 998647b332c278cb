#include "Vandrel/Poster/PosterRewardState.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Foundation/System.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Mathematics/Random.h"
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

typedef AudioPlayer::AudioEvent AudioEvent;

const char* const Silence = "half_second_silence.ogg";
const char* const SelectSound = "h_SX_SelectSfx_6.ogg";
const unsigned char MusicVolume = 60;
const unsigned ConfirmBlinkMs = 250;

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

Vector3<tFixed> at(double x, double y, double z) { return Vector3<tFixed>(tFixed(x), tFixed(y), tFixed(z)); }

} // namespace

PosterRewardState::PosterRewardState()
    : charIndex(0), perfIndex(0), rewardPhase(0), lastUpdateTime(0), quitDialog(*this), sparkleElapsed(0),
      sparkleInterval(0), burstElapsed(0), burstActive(false), idleHint(*this, lastUpdateTime), clockStarted(false)
{
    // The question restarts the idle time as it opens, is answered and has been answered.
    quitDialog.activity = [this] { idleHint.restart(); };
}

PosterRewardState::~PosterRewardState()
{
    joinLoader();
    unloadQC();
    unloadGraphics();
    confirmBlink.reset();
}

void PosterRewardState::enter() { VozidevUdevGameState::enter(); }

void PosterRewardState::load()
{
    loadData();
    loadGraphics();
    loadQC();
    uiManager.setActiveUIScene(orthographicRoot, true);
    VozidevUdevGameState::load();
}

void PosterRewardState::loadData()
{
    const float(&score)[3][3] = player->chapterScore;
    float average = 0.0f;
    bool ranked = true;
    switch (player->playStage)
    {
    case 11:
        charIndex = 0;
        average = (score[GameCharacter::Zoz][LS_Game::Fill] + score[GameCharacter::Zoz][LS_Game::MultipleChoice] +
                   score[GameCharacter::Zoz][LS_Game::Pattern]) /
                  3.0f;
        break;
    case 22:
        charIndex = 2;
        average = (score[GameCharacter::Zad][LS_Game::Pattern] + score[GameCharacter::Zad][LS_Game::MultipleChoice] +
                   score[GameCharacter::Zad][LS_Game::Fill]) /
                  3.0f;
        break;
    case 32:
        charIndex = 1;
        average =
            (score[GameCharacter::Rud][LS_Game::MultipleChoice] + score[GameCharacter::Rud][LS_Game::Fill]) * 0.5f;
        break;
    default:
        charIndex = 0;
        ranked = false;
        break;
    }
    if (!ranked || average >= 0.8f)
        perfIndex = 0;
    else if (average >= 0.6f)
        perfIndex = 1;
    else if (average >= -0.5f)
        perfIndex = 2;
    else
        perfIndex = 0;
    charName = char_name[charIndex];
}

SpritePtr PosterRewardState::picture(const std::string& name, const boost::shared_ptr<Node>& parent)
{
    SpritePtr sprite = sceneSprite(name);
    if (sprite)
        parent->addChild(sprite);
    return sprite;
}

void PosterRewardState::loadGraphics()
{
    addTitleScene("shared");
    addTitleScene("poster_reward");
    const double ox = double(screenOffsetX), oy = double(screenOffsetY);
    const double wx = double(handheldOffsetX), wy = double(handheldOffsetY);

    if (SpritePtr background = picture("poster_reward/" + charName + "_bg.png", orthographicRoot))
        background->setPosition(at(ox + 160, oy + 120, -1.5));
    if (SpritePtr dimmer = picture("shared/BlackAlpha.png", orthographicRoot))
    {
        dimmer->setScale(at(7.5, 4.25, 1.0));
        dimmer->setPosition(at(240, 136, -0.1));
    }

    if ((confirmButton = sceneButton("shared/check", false)))
    {
        confirmButton->movePosition(at(wx + 206, Application::isHalvix() ? wy : wy + 5, 1.6));
        confirmButton->releaseEvent += UIBase::UIEvent::fromMethod(this, &PosterRewardState::confirmCallback);
        confirmBlink.reset(new BlinkController(ConfirmBlinkMs));
        confirmButton->addController(confirmBlink);
        orthographicRoot->addChild(confirmButton);
    }
    if (ButtonPtr back = sceneButton("shared/back", true))
    {
        back->tag = 1; // the home key
        back->setPosition(at(5, Application::getScreenHeight() - 46, 0.8));
        back->releaseEvent += UIBase::UIEvent::fromMethod(static_cast<VozidevUdevGameState*>(this),
                                                          &VozidevUdevGameState::HardwareButtonReleasedCallback);
        orthographicRoot->addChild(back);
    }

    if (SpritePtr medal = picture("poster_reward/" + charName + "_" + perf_name[perfIndex] + ".png", orthographicRoot))
        medal->setPosition(at(ox + 160, oy + 120, 1.5));

    if (player->micromodState[MicromodName::PosterFrame] == MicromodName::On)
    {
        NodePtr frame(new Node());
        if (SpritePtr fancy = picture("poster_reward/fancy_frame.png", frame))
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
        if (charName == "zoz")
            colour = ColorRGBA<unsigned char>(255, 255, 255, 0);
        else if (charName == "zad")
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
    if (charIndex == 0)
        addTitleScene("outro_zoz");
    productNames = productPictures();
    for (const std::string& name : productNames)
        picture(name, product);
    static const double ProductPlaces[3][2] = {{156, 31}, {198, 76}, {151, 28}};
    product->setPosition(at(wx + ProductPlaces[charIndex][0], wy + ProductPlaces[charIndex][1], 1.5));
    orthographicRoot->addChild(product);

    for (int i = 0; i < NUM_SPARKLES; ++i)
    {
        CharacterPtr sparkle = sceneCharacter("sparkles", false);
        if (!sparkle)
            continue;
        CharacterControllerPtr controller(new CharacterController());
        sparkle->addController(controller);
        const double r1 = std::rand(), r2 = std::rand();
        sparkle->setPosition(at(wx - 40 + 80 * r1 / 2147483647.0, wy - 60 + 120 * r2 / 2147483647.0, 5.1));
        sparkles.push_back(sparkle);
        sparkleControllers.push_back(controller);
        orthographicRoot->addChild(sparkle);
    }
    sparklePool.assign(sparkles.size(), false);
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
    switch (charIndex)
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
    confirmButton.reset();
    sparkles.clear();
    sparkleControllers.clear();
}

void PosterRewardState::loadQC() { quitDialog.load(orthographicRoot, SpokenQuitDialog::Reward); }

void PosterRewardState::unloadQC()
{
    quitDialog.unload();
    releaseKeys();
}

void PosterRewardState::begin()
{
    audioPlayer->setMusicVolume(MusicVolume);
    audioPlayer->playMusic(kMusic[charIndex], true);
    rewardPhase = 0;
    audioPlayer->playSpeech(Silence, AudioEvent::fromMethod(this, &PosterRewardState::introAudioCallback));
    uiManager.touchEnabled = true;
    idleHint.restartAtNextUpdate();
    VozidevUdevGameState::begin();
}

void PosterRewardState::introAudioCallback(AudioEventArgs const& args)
{
    // The silence's end can be reported after the check has replaced it: the screen is
    // then on its way out, and a congratulation would cut the check's sound short.
    if (args.status != AudioEventArgs::Finished || leaving)
        return;
    const char* line = nullptr;
    switch (perfIndex)
    {
    case 0: line = gold_speech[std::rand() % 4 + 4 * charIndex]; break;
    case 1: line = silver_speech[Random<int>::intervalRandom(0, 2) + 3 * charIndex]; break;
    default: line = bronze_speech[Random<int>::intervalRandom(0, 2) + 3 * charIndex]; break;
    }
    audioPlayer->playSpeech(line, AudioEvent::fromMethod(this, &PosterRewardState::introDoneAudioCallback));
    idleHint.restart();
}

void PosterRewardState::introDoneAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    rewardPhase = 3;
    idleHint.restart();
    uiManager.touchEnabled = true;
}

bool PosterRewardState::isSpeechPlaying() const { return audioPlayer->isSpeechPlaying(); }

void PosterRewardState::giveIdleHint()
{
    if (confirmBlink)
        confirmBlink->play();
    audioPlayer->playSpeech(kIdlePrompt);
}

void PosterRewardState::confirmCallback(UIEventArgs const&)
{
    audioPlayer->playSpeech(SelectSound, AudioEvent::fromMethod(this, &PosterRewardState::confirmAudioCallback));
    idleHint.restart();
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
    // The first update only takes the time.
    if (!clockStarted)
    {
        lastUpdateTime = ms;
        clockStarted = true;
    }
    idleHint.update(ms, rewardPhase == 3);
    const std::uint32_t elapsed = ms - lastUpdateTime;
    sparkleElapsed += elapsed;
    if (sparkleElapsed > sparkleInterval)
        twinkle();
    if (burstActive)
    {
        burstElapsed += elapsed;
        if (burstElapsed > BurstEndsAfterMs)
        {
            burstElapsed = 0;
            burstActive = false;
        }
    }
    lastUpdateTime = ms;
    VozidevUdevGameState::update(ms);
}

void PosterRewardState::twinkle()
{
    sparkleElapsed = 0;
    const double draw = std::rand() / 2147483647.0;
    sparkleInterval = burstActive ? std::uint32_t(100 + 200 * draw) : std::uint32_t(2000 + 3000 * draw);
    // The title may lack the sparkle: then there is nothing to twinkle.
    if (sparkleControllers.empty())
        return;
    const int k = Random<int>::intervalRandomExhaustive(0, int(sparkleControllers.size()) - 1, &sparklePool);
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
        burstActive = true;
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
        // leave it a second time.
        if (!leaving && !quitDialog.isAnswering())
            quitDialog.open();
    }
    else if (keys & 0xFF)
        playWrongKey();
    idleHint.restart();
}

void PosterRewardState::exit()
{
    joinLoader();
    unloadGraphics();
    unloadQC();
    VozidevUdevGameState::exit();
}

} // namespace Vandrel
