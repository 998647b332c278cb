#include "Vandrel/Poster/PosterGameState.h"

#include "PosterSceneTools.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Foundation/System.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Framework/Character.h"
#include "Vandrel/Mathematics/Random.h"
#include "Vandrel/Poster/PosterScene.h"
#include "Vandrel/Poster/PosterScores.h"
#include "Vandrel/Shell/AchievementName.h"
#include "Vandrel/Shell/BadgeName.h"
#include "Vandrel/Shell/GameCharacter.h"
#include "Vandrel/Shell/LS_Game.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include "CButtonEventQueue.h"
#include "CLogFile.h"
#include "LogDataSarvo.h"
#include "NRX/CJSonFile.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

namespace Vandrel
{

const Rtti PosterGameState::RuntimeType("Vandrel.PosterGameState", &VozidevUdevGameState::RuntimeType);

const char* const PosterGameState::kDataFile = "data/poster_data.json";

const char* const PosterGameState::place_more[5] = {"KVB_BN_0241.ogg", "KVB_BN_0242.ogg", "KVB_BN_0243.ogg",
                                                    "KVB_BN_0244.ogg", "KVB_BN_0245.ogg"};
const char* const PosterGameState::end_speech[3][4][3] = {
    {{"KVB_ZOZ_0212.ogg", "KVB_ZOZ_0213.ogg", "KVB_ZOZ_0214.ogg"},
     {"KVB_ZOZ_0031b.ogg", "KVB_ZOZ_0210.ogg", "KVB_ZOZ_0211.ogg"},
     {"KVB_ZOZ_0208.ogg", "KVB_ZOZ_0209.ogg", "KVB_ZOZ_0065.ogg"},
     {"KVB_ZOZ_0205.ogg", "KVB_ZOZ_0206.ogg", "KVB_ZOZ_0207.ogg"}},
    {{"KVB_ZAD_0015.ogg", "KVB_ZAD_0016.ogg", "KVB_ZAD_0017.ogg"},
     {"KVB_ZAD_0012.ogg", "KVB_ZAD_0013.ogg", "KVB_ZAD_0014.ogg"},
     {"KVB_ZAD_0009.ogg", "KVB_ZAD_0010.ogg", "KVB_ZAD_0011.ogg"},
     {"KVB_ZAD_0006.ogg", "KVB_ZAD_0007.ogg", "KVB_ZAD_0008.ogg"}},
    {{"KVB_RUD_0015.ogg", "KVB_RUD_0016.ogg", "KVB_RUD_0017.ogg"},
     {"KVB_RUD_0012.ogg", "KVB_RUD_0013.ogg", "KVB_RUD_0014.ogg"},
     {"KVB_RUD_0009.ogg", "KVB_RUD_0010.ogg", "KVB_RUD_0011.ogg"},
     {"KVB_RUD_0006.ogg", "KVB_RUD_0007.ogg", "KVB_RUD_0008.ogg"}},
};
const char* const PosterGameState::subintro_speech[3][3] = {
    {"KVB_ZOZ_0201.ogg", "KVB_ZOZ_0202.ogg", "KVB_ZOZ_0203.ogg"},
    {"KVB_ZAD_0001.ogg", "KVB_ZAD_0003.ogg", "KVB_ZAD_0005.ogg"},
    {"KVB_RUD_0001.ogg", "KVB_RUD_0004.ogg", "KVB_RUD_0005.ogg"}};
const char* const PosterGameState::crowd_sound[4] = {"h_SX_CricketsChirpingSfx_6.ogg", "h_SX_LightWallaSfx_6.ogg",
                                                     "h_SX_MediumWallaSfx_6.ogg", "h_SX_ExcitedWallaSfx_6.ogg"};
const char* const PosterGameState::kMusic = "h_SX_PosterRewardMusic_6.ogg";
const char* const PosterGameState::kLiftedSound = "h_SX_PosterLiftedFromStackSfx_6.ogg";
const char* const PosterGameState::kPlacedSound = "h_SX_PosterPlacedOnWallSfx_6.ogg";
const char* const PosterGameState::kRemovedSound = "h_SX_PosterRemovedFromWallSfx_6.ogg";
const char* const PosterGameState::kDroppedBackSound = "h_SX_PosterDrppdBckTStckSfx_6.ogg";
const char* const PosterGameState::kSnapSound = "h_SX_ShapeSnappingInSfx_6.ogg";
const char* const PosterGameState::kTickSound = "h_SX_CounterTickUpSfx_6.ogg";
const char* const PosterGameState::kHintSound = "h_WIXL_HintButtonSfx_6.ogg";
const char* const PosterGameState::kAllPlacedLine = "KVB_BN_0245.ogg";
const char* const PosterGameState::kPlaceAllFirstLine = "KVB_BN_0246.ogg";
const char* const PosterGameState::kCountedNote = "poster count-up done";
const char* const PosterGameState::kReadyNote = "poster ready";
const char* const PosterGameState::kAllPlacedNote = "posters all placed";
const char* const PosterGameState::kRecordOfferLine = "KVB_BN_0414.ogg";
const char* const PosterGameState::kPlayOfferLine = "KVB_BN_0415.ogg";

const tFixed PosterGameState::kHeldZ = tFixed(7.0);
const tFixed PosterGameState::kPlacedZ = tFixed(-10.0);

namespace
{

using namespace PosterSceneTools;

const unsigned char MusicVolume = 48;
const std::uint32_t TownMoveMs = 6000;
const float FlightPace = 150.0f;
const float FlightEndPace = 120.0f;
// The map sits under everything of the screen's own.
const tFixed MapZ = tFixed(-7.0);

// The lines after the tally: the performance line by performance and whether one poster
// was asked for, the bonus by performance.
const char* const PerformanceLine[4][2] = {{"KVB_BN_0258.ogg", "KVB_BN_0259.ogg"},
                                           {"KVB_BN_0254.ogg", "KVB_BN_0259.ogg"},
                                           {"KVB_BN_0251.ogg", "KVB_BN_0251.ogg"},
                                           {"KVB_BN_0247.ogg", "KVB_BN_0248.ogg"}};
const std::vector<std::string> BonusLines[4] = {{"KVB_BN_0260.ogg", "h_SX_CrowdAwwwSfx_6.ogg", "KVB_BN_0257.ogg"},
                                                {"KVB_BN_0255.ogg", "KVB_BN_0257.ogg"},
                                                {"KVB_BN_0252.ogg"},
                                                {"KVB_BN_0249.ogg"}};

const char* const ElephantRoutine[] = {"toTrunkUp", "TrunkUp", "toHeadDown", "HeadDown",   "fromHeadDown",
                                       "toHeadUp",  "HeadUp",  "fromHeadUp", "toTrunkDown"};

} // namespace

Vector2<tFixed> PosterGameState::pileCentre(int slot)
{
    return Vector2<tFixed>(tFixed(103.0), tFixed(46.0 + 5.0 * slot));
}

tFixed PosterGameState::pileDepth(int slot) { return tFixed(0.5 * slot); }

PosterGameState::PosterGameState()
    : mapChoice(-1), phase(Intro), speechStep(0), idleHintCount(0), lastUpdateTime(0), hintUsed(false), hintCycle(-1),
      recordRequested(false), posterCount(1), hudPopupIndex(0), mapIndex(0), telescopeTimer(0), elephantTimer(0),
      telescopeRaised(true), iconRank(2), dragging(false), demonstration(stylus), placedTotal(0), performance(-1),
      bonusCustomers(0), quitDialog(*this), hasRecording(false), advert(*this),
      idleHint(*this, lastUpdateTime, kIdleMs), playable(false), clockStarted(false)
{
    demonstration.ended += Event<void, Demonstration&>::fromMethod(this, &PosterGameState::demonstrationEnded);
    quitDialog.activity = [this] { idleHint.restart(); };
    quitDialog.answered = [this](bool) { idleHint.restart(); };
    quitDialog.pauses(idleHint);
}

PosterGameState::~PosterGameState()
{
    joinLoader();
    clearAnswers();
}

// Life cycle.

void PosterGameState::enter()
{
    VozidevUdevGameState::enter();
    advert.enter();
}

void PosterGameState::load()
{
    mapNode.reset(new Node());
    uiManager.setActiveUIScene(orthographicRoot, true);
    addTitleScene("shared");
    loadData();
    if (playable)
    {
        loadMap(0);
        selectScores(false);
        loadGraphics();
        loadAnimations();
        loadPosters();
    }
    mapNode->movePosition(handheldOffsetX, handheldOffsetY, MapZ);
    orthographicRoot->addChild(mapNode);
    loadScoreButton();
    if (playable)
    {
        loadHTP();
        loadUpgrade();
    }
    loadQC();
    if (playable)
    {
        initStack();
        // Nothing moves before the first how-to-play has shown how.
        if (!player->getTutorialPlayed(kHowToPlayPlayed) && !stack.empty())
        {
            setDraggable(stack.back(), false);
            stack.back()->active = false;
        }
    }
    VozidevUdevGameState::load();
}

void PosterGameState::loadData()
{
    NRX::CJSonFile file(Glib::ustring(System::getPath() + kDataFile), 0);
    PosterMaps::Result read;
    if (file.Load())
        read = PosterMaps::read(file.GetRoot(), kDataFile,
                                [this](const std::string& scene)
                                {
                                    std::ifstream stream;
                                    std::string path;
                                    return sceneManager.spriteManager.openMetadata(scene + ".tex", stream, path);
                                });
    else
        read.error = std::string(kDataFile) + ": cannot be read as JSON";
    for (const std::string& warning : read.skipped)
        Debug::write(warning + ": the map is left out", DebugLevel::Warning);
    if (!read.error.empty())
        Debug::write(read.error + ": the poster game moves on with no extra customers", DebugLevel::Error);

    posterCount = PosterScores::posterCount(player->playingSubchapter);
    const float(&score)[3][3] = player->chapterScore;
    switch (player->playStage)
    {
    case 12:
        iconRank = PosterScores::rankOf((score[GameCharacter::Zoz][LS_Game::Fill] +
                                         score[GameCharacter::Zoz][LS_Game::MultipleChoice] +
                                         score[GameCharacter::Zoz][LS_Game::Pattern]) /
                                        3.0f);
        break;
    case 23:
        iconRank = PosterScores::rankOf((score[GameCharacter::Zad][LS_Game::Fill] +
                                         score[GameCharacter::Zad][LS_Game::MultipleChoice] +
                                         score[GameCharacter::Zad][LS_Game::Pattern]) /
                                        3.0f);
        break;
    case 33:
        iconRank = PosterScores::rankOf(
            (score[GameCharacter::Rud][LS_Game::Fill] + score[GameCharacter::Rud][LS_Game::MultipleChoice]) / 2.0f);
        break;
    default: iconRank = 2; break;
    }
    playable = !read.maps.empty();
    if (playable)
    {
        mapIndex = mapChoice >= 0 && std::size_t(mapChoice) < read.maps.size()
                       ? unsigned(mapChoice)
                       : unsigned(std::rand()) % unsigned(read.maps.size());
        map = read.maps[mapIndex];
    }
}

void PosterGameState::loadMap(unsigned)
{
    // The map was drawn with the data; its scene registered here.
    spotPositions.clear();
    sceneFolder = map.folder;
    addTitleScene(sceneFolder);
    for (const PosterSpot& spot : map.spots)
        spotPositions.push_back(Vector2<tFixed>(tFixed(spot.x), tFixed(spot.y)));
}

void PosterGameState::selectScores(bool demo)
{
    std::vector<int> values = PosterScores::drawValues(player->playingSubchapter);
    if (values.size() < spotPositions.size())
        values.resize(spotPositions.size(), 0);
    std::vector<bool> pool;
    std::vector<int>& into = demo ? demoSpotValues : spotValues;
    for (std::size_t k = 0; k < values.size(); ++k)
        into.push_back(values[std::size_t(Random<int>::intervalRandomExhaustive(0, int(values.size()) - 1, &pool))]);
    // A map of fewer spots than values keeps them all; only the spots' own count.
    into.resize(spotPositions.size());
}

SpritePtr PosterGameState::mapSprite(const std::string& name) { return sceneSprite(PosterScene::inMap(map, name)); }

void PosterGameState::loadGraphics()
{
    if (SpritePtr background = mapSprite(map.background))
    {
        background->movePosition(at(0, 0, -1.5));
        mapNode->addChild(background);
    }
    const std::string rank = PosterScene::rankName(iconRank);
    for (std::size_t i = 0; i < map.spots.size(); ++i)
    {
        const PosterSpot& spot = map.spots[i];
        SpritePtr poster = mapSprite(spot.picture);
        show(poster, false);
        if (poster)
            mapNode->addChild(poster);
        spotPosterImages.push_back(poster);

        // The spot's mark: empty, lit under a dragged poster, taken.
        NodePtr mark(new Node());
        for (const std::string& look :
             {std::string("dotted_icon.png"), std::string("hilight_icon.png"), rank + "_poster_icon.png"})
        {
            SpritePtr picture = mapSprite(look);
            SpatialPtr child = picture ? SpatialPtr(picture) : SpatialPtr(new Node());
            if (look != "dotted_icon.png")
                show(child, false);
            mark->addChild(child);
        }
        mark->movePosition(at(spot.x - 20.0, spot.y - 10.0, 7));
        mark->setName("spot_" + std::to_string(i));
        mapNode->addChild(mark);
        spotNodes.push_back(mark);

        // The spot's panel of silhouettes: how many people see a poster there.
        std::vector<SpritePtr> silhouettes;
        NodePtr panel = spotPanel(spot, i < spotValues.size() ? spotValues[i] : 0, silhouettes);
        spotHudSilhouettes.push_back(silhouettes);
        mapNode->addChild(panel);
        spotHuds.push_back(panel);
        spotHudBlinkers.push_back(blinker(panel, 1, false));
        spotOccupied.push_back(false);
    }

    if (Application::hasMicrophone())
    {
        // The advert's buttons.
        const bool tablet = Application::isHalvix();
        const double wx = double(handheldOffsetX), wy = double(handheldOffsetY);
        if ((recordButton = sceneButton(tablet ? "poster/record" : "poster/recordsm", false)))
        {
            recordButton->setName(PosterAdvert::kRecordName);
            recordButton->setPosition(at(wx + (tablet ? 430 : 140), wy + (tablet ? 6 : 12), 1.0));
            recordButton->releaseEvent += UIBase::UIEvent::fromMethod(&advert, &PosterAdvert::recordButtonCallback);
            orthographicRoot->addChild(recordButton);
            recordBlinker = blinker(recordButton, 1, true);
        }
        const Vector3<tFixed> playAt = at(wx + (tablet ? 430 : 175), wy + (tablet ? 66 : 12), 1.0);
        if ((playButton = sceneButton(tablet ? "poster/play" : "poster/playsm", false)))
        {
            playButton->setName(PosterAdvert::kPlayName);
            playButton->setPosition(playAt);
            playButton->releaseEvent += UIBase::UIEvent::fromMethod(&advert, &PosterAdvert::playButtonCallback);
            orthographicRoot->addChild(playButton);
            playBlinker = blinker(playButton, 1, true);
        }
        const std::string locked = tablet ? "poster/play_locked.png" : "poster/playsm_locked.png";
        SpritePtr lockedUp = sceneSprite(locked), lockedDown = sceneSprite(locked);
        if (lockedUp && lockedDown)
        {
            playLockedButton.reset(new Button(lockedUp, lockedDown, SpritePtr()));
            playLockedButton->setPosition(playAt.x, playAt.y, tFixed(1.01));
            playLockedButton->releaseEvent += UIBase::UIEvent::fromMethod(&advert, &PosterAdvert::playButtonCallback);
            orthographicRoot->addChild(playLockedButton);
            show(playLockedButton, !hasRecording);
        }
    }

    const double wx = double(handheldOffsetX), wy = double(handheldOffsetY);
    if ((largeHud = sceneSprite("poster/large_hud.png")))
    {
        largeHud->setPosition(at(wx + 240, wy + 140, 0.3));
        show(largeHud, false);
        orthographicRoot->addChild(largeHud);
    }
    for (int k = 0; k < 3; ++k)
        if (SpritePtr person = sceneSprite("poster/large_silhouette_icon.png"))
        {
            show(person, false);
            orthographicRoot->addChild(person);
            largeSilhouettes.push_back(person);
        }
}

NodePtr PosterGameState::spotPanel(const PosterSpot& spot, int value, std::vector<SpritePtr>& silhouettes)
{
    NodePtr panel(new Node());
    SpritePtr hud = mapSprite("HUD.png");
    panel->addChild(hud ? SpatialPtr(hud) : SpatialPtr(new Node()));
    SpritePtr lit = mapSprite("HUD_hilight.png");
    SpatialPtr highlight = lit ? SpatialPtr(lit) : SpatialPtr(new Node());
    show(highlight, false);
    panel->addChild(highlight);
    for (int j = 0; j < value; ++j)
    {
        SpritePtr person = mapSprite("silhouette_icon.png");
        if (!person)
            continue;
        person->movePosition(at(8.0f * j + 9.0f, 4, 0));
        show(person, false);
        panel->addChild(person);
        silhouettes.push_back(person);
    }
    panel->movePosition(at(spot.x - 40.0, spot.y - 32.0, 7));
    // Nobody sees a poster there: the empty panel sits lower.
    if (value == 0)
        panel->movePosition(at(0, -20, 0));
    return panel;
}

void PosterGameState::unloadGraphics()
{
    spotPosterImages.clear();
    spotHuds.clear();
    spotNodes.clear();
    upgradeWindow.reset();
    upgradeChoices.reset();
    upgradeBoxes.clear();
    upgradeHints.clear();
    upgradeCheckMark.reset();
    starButton.reset();
    checkButton.reset();
    checkOffButton.reset();
    recordButton.reset();
    playButton.reset();
    playLockedButton.reset();
}

void PosterGameState::loadAnimations()
{
    for (const PosterScene::TownCharacter& town : PosterScene::townCharacters())
    {
        // A character the map lacks is left out (reported once); its moves skip it.
        CharacterPtr character = sceneCharacter(town.name, false);
        if (!character)
            continue;
        character->setPosition(at(town.x, 0, 5));
        CharacterControllerPtr controller(new CharacterController());
        character->addController(controller);
        controller->setIdleAnimation(town.idle);
        controller->play();
        mapNode->addChild(character);
        if (std::string(town.name) == "telescope")
            telescopeController = controller;
        else if (std::string(town.name) == "elephant")
            elephantController = controller;
    }
}

void PosterGameState::loadPosters()
{
    const std::string name = sceneFolder + "/" + PosterScene::rankName(iconRank) + "_poster.png";
    for (int i = 0; i < posterCount; ++i)
    {
        DragUIPtr piece = createPiece(name, i);
        posters.push_back(piece);
        mapNode->addChild(piece);
    }
    if (SpritePtr circle = mapSprite("map_circle.png"))
    {
        circle->movePosition(at(0, 0, -1));
        mapNode->addChild(circle);
    }
    if (SpritePtr lit = mapSprite("map_circle_hi.png"))
    {
        lit->movePosition(at(0, 0, -1.1));
        show(lit, false);
        mapNode->addChild(lit);
        stackCircleBlink = blinker(lit, 2, true);
    }
}

void PosterGameState::loadScoreButton()
{
    // At the map's lower right, clear of the spots and of the count-up, wherever the
    // title's check picture lies in its own layout.
    Vector3<tFixed> place = at(double(handheldOffsetX) + 375, double(handheldOffsetY) + 36, 1.0);
    if ((checkButton = sceneButton("shared/check", true)))
    {
        const Vector3<tFixed> own = checkButton->releasedGeo->localTransform.getTranslation();
        place = Vector3<tFixed>(place.x - own.x, place.y - own.y, place.z);
        checkButton->setPosition(place);
        checkButton->releaseEvent += UIBase::UIEvent::fromMethod(this, &PosterGameState::tallyScore);
        show(checkButton, false);
        orthographicRoot->addChild(checkButton);
        checkBlink = blinker(checkButton->highlightGeo, 2, true);
    }
    if ((checkOffButton = sceneButton("shared/checkoff", false)))
    {
        checkOffButton->setPosition(place);
        checkOffButton->releaseEvent += UIBase::UIEvent::fromMethod(this, &PosterGameState::tallyScoreNo);
        orthographicRoot->addChild(checkOffButton);
    }
}

void PosterGameState::loadQC() { quitDialog.load(mapNode, SpokenQuitDialog::PosterGame); }

void PosterGameState::unloadQC()
{
    quitDialog.unload();
    releaseKeys();
}

void PosterGameState::begin()
{
    audioPlayer->setMusicVolume(MusicVolume);
    audioPlayer->playMusic(kMusic, true);
    speechStep = 0;
    phase = Intro;
    if (playable)
        audioPlayer->playSpeech(HalfSecond, AudioEvent::fromMethod(this, &PosterGameState::introAudioCallback));
    idleHint.restartAtNextUpdate();
    VozidevUdevGameState::begin();
}

void PosterGameState::update(unsigned now)
{
    if (!clockStarted)
    {
        lastUpdateTime = now;
        telescopeTimer = now;
        elephantTimer = now;
        clockStarted = true;
    }
    advert.update(now);
    if (!playable)
    {
        // Nothing to play: the story goes on without extra customers.
        performance = 0;
        leave();
    }
    if (phase == Placing)
    {
        tellTopReady();
        showCheck();
        if (recordRequested)
            idleHint.restart();
    }
    // The window's choice is only taken while choosing, and kept once confirmed.
    if (phase != Upgrading && phase != UpgradeChosen && upgradeChoices)
        upgradeChoices->deselectAll();
    idleHint.update(now, ((phase == Placing && !recordRequested) || phase == Upgrading) && !quitDialog.isShown());
    demonstration.update(now);
    moveTownCharacters(now);
    startFlights();
    lastUpdateTime = now;
    VozidevUdevGameState::update(now);
}

void PosterGameState::moveTownCharacters(std::uint32_t now)
{
    if (now - telescopeTimer > TownMoveMs)
    {
        if (telescopeController)
        {
            telescopeController->pushAnimation(telescopeRaised ? "fromHighpoint" : "toHighpoint");
            telescopeController->setIdleAnimation(telescopeRaised ? "Lowpoint" : "Highpoint");
        }
        telescopeTimer = now - std::uint32_t(std::rand() % 3001);
        telescopeRaised = !telescopeRaised;
    }
    if (now - elephantTimer > TownMoveMs)
    {
        if (elephantController)
            for (const char* move : ElephantRoutine)
                elephantController->pushAnimation(move);
        elephantTimer = now - std::uint32_t(std::rand() % 3001);
    }
}

void PosterGameState::startFlights()
{
    for (const DragUIPtr& piece : posters)
    {
        PosterInfo* info = PosterPiece::infoOf(piece.get());
        if (!info || !info->travelling || !info->travelTarget)
            continue;
        // The heading is taken from world positions: wait until the scene has placed the
        // target (whatever x that gives).
        const MoveControllerPtr mover = moverOf(*piece);
        if (!mover || mover->isPlaying() || !info->travelTarget->isTransformCurrent())
            continue;
        mover->setDestination(info->travelTarget);
        mover->play();
    }
}

void PosterGameState::exit()
{
    joinLoader();
    advert.exit();
    player->posterExtraCustomers = std::max(performance, 0);
    unloadGraphics();
    unloadHTP();
    unloadQC();
    clearAnswers();
    for (std::vector<SpritePtr>& silhouettes : spotHudSilhouettes)
        silhouettes.clear();
    spotHudSilhouettes.clear();
    starCountText.reset();
    starCountBlink.reset();
    largeHud.reset();
    largeSilhouettes.clear();
    VozidevUdevGameState::exit();
}

void PosterGameState::suspend()
{
    dropHeldPoster();
    VozidevUdevGameState::suspend();
}

void PosterGameState::leave()
{
    if (leaving)
        return;
    leaving = true;
    uiManager.touchEnabled = false;
    AdvanceToNextGameStage();
}

int PosterGameState::seller() const
{
    switch (player->playStage)
    {
    case 12: return 0;
    case 23: return 1;
    case 33: return 2;
    default: return -1;
    }
}

bool PosterGameState::isSpeechPlaying() const { return audioPlayer && audioPlayer->isSpeechPlaying(); }

// The pile.

DragUIPtr PosterGameState::createPiece(const std::string& name, int index)
{
    PosterInfo* info = new PosterInfo(index);
    posterInfos.push_back(info);
    PosterPiecePtr piece(new PosterPiece(sceneSprite(name), sceneSprite(name), info));
    piece->pressEvent += UIBase::UIEvent::fromMethod(this, &PosterGameState::pieceCallback);
    piece->centerOnPress = false;
    MoveControllerPtr mover(new MoveController());
    mover->speed = FlightPace;
    mover->endSpeed = FlightEndPace;
    mover->arrivalEvent.clear();
    piece->addController(mover);
    return piece;
}

void PosterGameState::initStack()
{
    for (const DragUIPtr& piece : posters)
        addToStack(piece);
    refreshStack();
}

void PosterGameState::addToStack(const DragUIPtr& piece)
{
    const PosterInfo* info = PosterPiece::infoOf(piece.get());
    if (!info)
        return;
    for (const DragUIPtr& resting : stack)
        if (PosterPiece::infoOf(resting.get())->index == info->index)
            return;
    stack.push_back(piece);
}

void PosterGameState::refreshStack()
{
    for (std::size_t i = 0; i < stack.size(); ++i)
    {
        const PosterInfo* info = PosterPiece::infoOf(stack[i].get());
        if (!info->travelling)
        {
            const Vector2<tFixed> centre = pileCentre(int(i));
            stack[i]->setPosition(centre.x - info->halfWidth, centre.y - info->halfHeight, pileDepth(int(i)));
        }
        // Only the top of the pile takes a finger; the posters under it wait their turn.
        setDraggable(stack[i], false);
        stack[i]->active = false;
        stack[i]->setName(std::string());
    }
    if (!stack.empty() && !PosterPiece::infoOf(stack.back().get())->travelling)
    {
        setDraggable(stack.back(), true);
        stack.back()->active = true;
        stack.back()->setName("poster_top");
    }
}

void PosterGameState::tellTopReady()
{
    if (topTold || stack.empty() || !stack.back()->active)
        return;
    topTold = true;
    const auto seenBy = [this](std::size_t spot) { return spot < spotValues.size() ? spotValues[spot] : 0; };
    int best = -1;
    for (std::size_t i = 0; i < spotOccupied.size(); ++i)
        if (!spotOccupied[i] && (best == -1 || seenBy(i) > seenBy(std::size_t(best))))
            best = int(i);
    // Scripts read where the poster may go from here, as they read the other games' questions.
    CLogFile::Instance()->Append(LogData::Sarvo::CDebugInfo(std::uint16_t(best), kReadyNote));
}

void PosterGameState::clearAnswers()
{
    for (const DragUIPtr& piece : posters)
    {
        if (const MoveControllerPtr mover = moverOf(*piece))
        {
            mover->stop();
            mover->arrivalEvent.clear();
        }
        piece->pressEvent.clear();
        piece->releaseEvent.clear();
        static_cast<PosterPiece&>(*piece).info = nullptr;
        if (mapNode)
            mapNode->removeChild(piece);
    }
    posters.clear();
    stack.clear();
    for (const DragUIPtr& piece : demoPieces)
        static_cast<PosterPiece&>(*piece).info = nullptr;
    for (PosterInfo* info : posterInfos)
    {
        if (info->travelTarget && mapNode)
            mapNode->removeChild(info->travelTarget);
        delete info;
    }
    posterInfos.clear();
}

void PosterGameState::setPieceToPoint(UIBase* piece, Vector2<tFixed> point)
{
    const PosterInfo* info = PosterPiece::infoOf(piece);
    const Vector3<tFixed> where = piece->localTransform.getTranslation();
    piece->setPosition(point.x - info->halfWidth, point.y - info->halfHeight, where.z);
}

void PosterGameState::sendPieceToPoint(UIBase* piece, Vector2<tFixed> point)
{
    PosterInfo* info = PosterPiece::infoOf(piece);
    if (info->travelTarget)
        mapNode->removeChild(info->travelTarget);
    info->travelTarget.reset(new Node());
    info->travelTarget->setPosition(point.x - info->halfWidth, point.y - info->halfHeight, kHeldZ);
    mapNode->addChild(info->travelTarget);
    const MoveControllerPtr mover = moverOf(*piece);
    mover->stop();
    mover->arrivalEvent.clear();
    mover->arrivalEvent += ArrivalEvent::fromMethod(this, &PosterGameState::arriveCallback);
    info->travelling = true;
    static_cast<DragUI*>(piece)->draggable = false;
    setDepth(*piece, kHeldZ);
}

void PosterGameState::arriveCallback(boost::shared_ptr<Object> object)
{
    if (!object || !object->isDerived(DragUI::RuntimeType))
        return;
    PosterInfo* info = PosterPiece::infoOf(static_cast<UIBase*>(static_cast<DragUI*>(object.get())));
    if (!info)
        return;
    if (info->travelTarget)
        mapNode->removeChild(info->travelTarget);
    info->travelTarget.reset();
    info->travelling = false;
    refreshStack();
}

int PosterGameState::nearestSpot(float x, float y, float reach) const
{
    int best = -1;
    float bestDistance = 0.0f;
    for (std::size_t i = 0; i < spotPositions.size(); ++i)
    {
        const float dx = x - float(spotPositions[i].x);
        const float dy = y - float(spotPositions[i].y);
        const float distance = std::sqrt(dx * dx + dy * dy);
        if (best == -1 || distance < bestDistance)
        {
            best = int(i);
            bestDistance = distance;
        }
    }
    return best != -1 && bestDistance < reach ? best : -1;
}

void PosterGameState::pieceCallback(UIEventArgs const& args)
{
    const DragUIPtr piece = boost::dynamic_pointer_cast<DragUI>(args.sender->getSharedPointer());
    PosterInfo* info = PosterPiece::infoOf(args.sender);
    if (!piece || !info || !piece->draggable)
        return;
    dragging = true;
    piece->releaseEvent.clear();
    piece->releaseEvent += UIBase::UIEvent::fromMethod(this, &PosterGameState::dropCallback);
    for (const std::vector<SpritePtr>& silhouettes : spotHudSilhouettes)
        for (const SpritePtr& person : silhouettes)
            show(person, true);
    topTold = false;
    if (info->spot != -1)
    {
        const std::size_t s = std::size_t(info->spot);
        spotOccupied[s] = false;
        show(spotPosterImages[s], false);
        show(childOf(spotNodes[s], 2), false);
        audioPlayer->playSfx(kRemovedSound, nullptr, kEffectVolume, false);
    }
    else
    {
        if (!stack.empty())
            stack.pop_back();
        // Off the pile it is the top no more; the next one takes the name as the pile settles.
        piece->setName(std::string());
        audioPlayer->playSfx(kLiftedSound, nullptr, kEffectVolume, false);
    }
    setDepth(*piece, kHeldZ);
    show(checkButton, false);
    show(checkOffButton, true);
    idleHint.restart();
}

void PosterGameState::dropCallback(UIEventArgs const& args)
{
    const DragUIPtr piece = boost::dynamic_pointer_cast<DragUI>(args.sender->getSharedPointer());
    PosterInfo* info = PosterPiece::infoOf(args.sender);
    if (!piece || !info || !piece->draggable)
        return;
    // Cleared on every drop: one left set would light spots under every later touch.
    dragging = false;
    piece->releaseEvent.clear();
    const float w = float(info->halfWidth), h = float(info->halfHeight);
    const float reach = std::sqrt(w * w + h * h);
    std::cout << "Width/Height of dropped piece = (" << w << "," << h << ")" << std::endl;
    const Vector3<tFixed> where = piece->localTransform.getTranslation();
    const int s = nearestSpot(float(where.x) + w, float(where.y) + h, reach);
    if (s != -1 && !spotOccupied[std::size_t(s)])
    {
        setPieceToPoint(piece.get(), spotPositions[std::size_t(s)]);
        setDepth(*piece, kPlacedZ);
        spotOccupied[std::size_t(s)] = true;
        show(spotPosterImages[std::size_t(s)], true);
        show(childOf(spotNodes[std::size_t(s)], 2), true);
        info->spot = s;
        std::vector<std::string> lines = {kPlacedSound, QuarterSecond};
        if (stack.empty())
        {
            lines.push_back(kAllPlacedLine);
            play(checkBlink);
            CLogFile::Instance()->Append(LogData::Sarvo::CDebugInfo(std::uint16_t(posters.size()), kAllPlacedNote));
        }
        else
            lines.push_back(place_more[std::rand() % 4]);
        audioPlayer->playSpeechList(lines, AudioEvent::fromMethod(this, &PosterGameState::idleHintAudioCallback));
        idleHintCount = 1;
    }
    else
    {
        if (info->spot != -1)
        {
            spotOccupied[std::size_t(info->spot)] = false;
            info->spot = -1;
        }
        sendPieceToPoint(piece.get(), pileCentre(int(stack.size())));
        addToStack(posters[std::size_t(info->index)]);
        audioPlayer->playSfx(kDroppedBackSound, nullptr, kEffectVolume, false);
    }
    refreshStack();
    if (stack.empty())
    {
        show(checkButton, true);
        show(checkOffButton, false);
    }
    phase = Placing;
    idleHint.restart();
}

void PosterGameState::dropHeldPoster()
{
    uiManager.dropTouched();
    unlightSpots();
}

void PosterGameState::unlightSpots()
{
    for (std::size_t i = 0; i < spotPositions.size(); ++i)
    {
        show(spotPosterImages[i], spotOccupied[i]);
        show(childOf(spotHuds[i], 1), false);
        show(childOf(spotNodes[i], 1), false);
    }
}

void PosterGameState::showCheck()
{
    const bool ready = stack.empty() && !recordRequested;
    show(checkButton, ready);
    show(checkOffButton, !ready);
}

// The spot under a dragged poster lights up.

void PosterGameState::processTouchEvent(Tovarin::Quenta::tTouchData const& touch)
{
    VozidevUdevGameState::processTouchEvent(touch);
    unlightSpots();
    if (!dragging || posterInfos.empty())
        return;
    const int height = Application::isHalvix() ? 272 : 240;
    const float x = float(touch.x) - float(handheldOffsetX);
    const float y = float(height - touch.y) - float(handheldOffsetY);
    const float w = float(posterInfos[0]->halfWidth), h = float(posterInfos[0]->halfHeight);
    const int s = nearestSpot(x, y, std::sqrt(w * w + h * h));
    if (s == -1)
        return;
    show(spotPosterImages[std::size_t(s)], true);
    show(childOf(spotHuds[std::size_t(s)], 1), true);
    show(childOf(spotNodes[std::size_t(s)], 1), true);
}

// Speech.

void PosterGameState::introAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    if (player->getTutorialPlayed(kHowToPlayPlayed) && seller() != -1)
    {
        audioPlayer->playSpeech(subintro_speech[seller()][Random<int>::intervalRandom(0, 2)],
                                AudioEvent::fromMethod(this, &PosterGameState::questionPromptAudioCallback));
        phase = SubIntro;
    }
    else if (player->getTutorialPlayed(kHowToPlayPlayed))
    {
        questionPromptAudioCallback(args);
    }
    else
    {
        // Zoz's line for every seller opens the first how-to-play.
        audioPlayer->playSpeech(kFirstRoundLine,
                                AudioEvent::fromMethod(this, &PosterGameState::howToPlayAudioCallback));
        phase = HowToPlay;
    }
    idleHint.restart();
}

void PosterGameState::questionPromptAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    const std::vector<std::string> question = {posterCount == 1   ? "KVB_BN_0337.ogg"
                                               : posterCount == 2 ? "KVB_BN_0338.ogg"
                                                                  : "KVB_BN_0339.ogg",
                                               posterCount == 1 ? "KVB_BN_0239.ogg" : "KVB_BN_0240.ogg"};
    audioPlayer->playSpeechList(question, AudioEvent::fromMethod(this, &PosterGameState::beginPlayAudioCallback));
    idleHint.restart();
}

void PosterGameState::beginPlayAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished && args.status != AudioEventArgs::Stopped)
        return;
    phase = Placing;
    idleHint.restart();
    audioPlayer->playSfx(QuarterSecond, AudioEvent::fromMethod(this, &PosterGameState::HUDKidPopupCallback),
                         kEffectVolume, false);
}

void PosterGameState::HUDKidPopupCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    bool shown = false;
    for (const std::vector<SpritePtr>& silhouettes : spotHudSilhouettes)
        if (std::size_t(hudPopupIndex) < silhouettes.size() &&
            silhouettes[std::size_t(hudPopupIndex)]->cullMode != Spatial::CullNever)
        {
            show(silhouettes[std::size_t(hudPopupIndex)], true);
            shown = true;
        }
    if (!shown)
        return;
    ++hudPopupIndex;
    audioPlayer->playSfx(kSnapSound, AudioEvent::fromMethod(this, &PosterGameState::HUDKidPopupCallback), kEffectVolume,
                         false);
}

void PosterGameState::hintAudioCallback(AudioEventArgs const& args)
{
    if (args.status == AudioEventArgs::Finished)
        stopHint();
}

void PosterGameState::idleHintAudioCallback(AudioEventArgs const& args)
{
    const bool microphone = Application::hasMicrophone();
    if (args.status == AudioEventArgs::Stopped)
    {
        if (microphone)
            stop(recordBlinker);
        return;
    }
    if (args.status != AudioEventArgs::Finished)
        return;
    stop(checkBlink);
    if (microphone && idleHintCount == 0)
    {
        // After the first prompt of a quiet spell: the offer to record an advert, or to
        // hear the one recorded.
        if (!recordRequested)
        {
            if (hasRecording)
            {
                audioPlayer->playSpeech(kPlayOfferLine,
                                        AudioEvent::fromMethod(this, &PosterGameState::idleHintAudioCallback));
                play(playBlinker);
            }
            else
            {
                audioPlayer->playSpeech(kRecordOfferLine,
                                        AudioEvent::fromMethod(this, &PosterGameState::idleHintAudioCallback));
                play(recordBlinker);
            }
        }
        ++idleHintCount;
        return;
    }
    if (microphone)
        stopHint();
    idleHint.restart();
}

void PosterGameState::giveIdleHint()
{
    if (phase == Upgrading)
    {
        giveUpgradeIdleHint();
        return;
    }
    if (stack.size() == std::size_t(posterCount))
        audioPlayer->playSpeech(QuarterSecond,
                                AudioEvent::fromMethod(this, &PosterGameState::questionPromptAudioCallback));
    else if (stack.empty())
    {
        play(checkBlink);
        audioPlayer->playSpeech(kAllPlacedLine, AudioEvent::fromMethod(this, &PosterGameState::idleHintAudioCallback));
    }
    else
        audioPlayer->playSpeech(place_more[Random<int>::intervalRandom(0, 3)],
                                AudioEvent::fromMethod(this, &PosterGameState::idleHintAudioCallback));
    idleHintCount = 0;
}

void PosterGameState::stopHint()
{
    if (hintUsed)
    {
        audioPlayer->stopSpeech();
        for (const BlinkControllerPtr& blink : spotHudBlinkers)
            stop(blink);
    }
    stop(checkBlink);
    stop(stackCircleBlink);
    stopDemonstration();
    for (std::size_t i = 0; i < spotNodes.size(); ++i)
    {
        show(childOf(spotNodes[i], 2), spotOccupied[i]);
        // The demonstration hid the posters on the walls too.
        show(spotPosterImages[i], spotOccupied[i]);
    }
    for (const NodePtr& panel : spotHuds)
        show(panel, true);
    for (const DragUIPtr& piece : posters)
        show(piece, true);
    if (phase == Placing)
        showCheck();
    else if (phase == Upgrading)
        showUpgradeCheck();
    uiManager.touchEnabled = !leaving;
    stop(recordBlinker);
    stop(playBlinker);
    idleHint.restart();
}

// The check.

void PosterGameState::tallyScore(UIEventArgs const&)
{
    if (phase != Placing || !stack.empty())
        return;
    stop(checkBlink);
    phase = Tally;
    for (const DragUIPtr& piece : posters)
        setDraggable(piece, false);
    if (Application::hasMicrophone())
    {
        for (const BlinkControllerPtr& blink : {recordBlinker, playBlinker})
            if (blink)
                blink->endMode = 2;
        show(recordButton, false);
        show(playButton, false);
        show(playLockedButton, false);
    }

    std::vector<int> placed;
    for (const DragUIPtr& piece : posters)
        placed.push_back(PosterPiece::infoOf(piece.get())->spot);
    const PosterScores::Tally tally = PosterScores::tally(spotValues, placed);
    for (const std::string& line : tally.lines)
        std::cout << line << std::endl;
    tallyLines = tally.lines;
    placedTotal = tally.total;
    performance = tally.performance;
    Debug::assertion(performance != -1, "problem calculating performance metric");

    std::vector<std::string> lines = {crowd_sound[performance]};
    if (seller() != -1)
        lines.push_back(end_speech[seller()][performance][Random<int>::intervalRandom(0, 2)]);
    lines.push_back(HalfSecond);
    audioPlayer->playSpeechList(lines, AudioEvent::fromMethod(this, &PosterGameState::performanceAudioCallback));

    for (std::size_t k = 0; k < std::size_t(posterCount) && k < tally.ranking.size(); ++k)
        bestSpotBlinks.push_back(blinker(spotHuds[std::size_t(tally.ranking[k])], 1, true));

    unlockBadge(BadgeName::Advertiser);
    if (performance == 3)
    {
        ++player->perfectPosterCount;
        if (player->perfectPosterCount > 4)
            unlockBadge(BadgeName::PerfectPosters);
    }
    if (player->hasAllBadges())
        unlockBadge(BadgeName::UltimateBadge);
    idleHint.restart();
}

void PosterGameState::unlockBadge(int badge)
{
    const BadgeName::Type name = BadgeName::Type(badge);
    if (!player->hasBadge(name) && player->unlockBadge(name))
        showAchievementWindow(player->getBadgeName(name), true, AchievementWindow::Type(0));
}

void PosterGameState::tallyScoreNo(UIEventArgs const&)
{
    playPressEffect(*audioPlayer, BaseAudio::LimitReached);
    if (phase == Placing && !recordRequested)
        audioPlayer->playSpeech(kPlaceAllFirstLine);
    idleHint.restart();
}

void PosterGameState::performanceAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished || phase != Tally)
        return;
    for (const BlinkControllerPtr& blink : bestSpotBlinks)
        blink->play();
    audioPlayer->playSpeech(PerformanceLine[performance][posterCount == 1 ? 1 : 0],
                            AudioEvent::fromMethod(this, &PosterGameState::gotoRoundEndCallback));
    idleHint.restart();
}

void PosterGameState::gotoRoundEndCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished || phase != Tally)
        return;
    for (const BlinkControllerPtr& blink : bestSpotBlinks)
        blink->stop();
    bonusCustomers = performance;
    audioPlayer->playSpeech(HalfSecond, AudioEvent::fromMethod(this, &PosterGameState::scoreCountupCallback));
    if (bonusCustomers < 1)
        return;
    show(largeHud, true);
    const double wx = double(handheldOffsetX), wy = double(handheldOffsetY);
    for (int i = 0; i < bonusCustomers && i < int(largeSilhouettes.size()); ++i)
        largeSilhouettes[std::size_t(i)]->setPosition(at(wx + 215 + 25 * bonusCustomers - 50 * i, wy + 140, 0.4));
}

void PosterGameState::scoreCountupCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished || phase != Tally)
        return;
    if (bonusCustomers > 0)
    {
        --bonusCustomers;
        if (std::size_t(bonusCustomers) < largeSilhouettes.size())
            show(largeSilhouettes[std::size_t(bonusCustomers)], true);
        audioPlayer->playSpeech(kTickSound, AudioEvent::fromMethod(this, &PosterGameState::scoreCountupCallback));
    }
    else
        audioPlayer->playSpeech(HalfSecond, AudioEvent::fromMethod(this, &PosterGameState::scoreBonusCallback));
}

void PosterGameState::scoreBonusCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished || phase != Tally)
        return;
    // The scripted runs read the count-up's end (and the performance) here.
    CLogFile::Instance()->Append(LogData::Sarvo::CDebugInfo(std::uint16_t(performance), kCountedNote));
    audioPlayer->playSpeechList(BonusLines[performance],
                                AudioEvent::fromMethod(this, &PosterGameState::scoreBonusAudioCallback));
}

// Keys.

void PosterGameState::processButtonEvent(Tovarin::Quenta::tButtonData2 const& button)
{
    VozidevUdevGameState::processButtonEvent(button);
    const std::uint32_t keys = button.buttonState;
    if (player->cheatsEnabled && !leaving)
    {
        if (keys & kRestartKey)
            restartRound();
        if ((keys & kSkipKeys) == kSkipKeys)
        {
            audioPlayer->stopSpeech();
            leave();
        }
    }
    if (keys & 0xFF)
        playWrongKey(phase == Placing || phase == Upgrading);
    else if (keys & Tovarin::Quenta::kButtonHint)
    {
        if (quitDialog.isShown())
            ;
        else if (recordRequested)
            playPressEffect(*audioPlayer, BaseAudio::LimitReached);
        else if (phase == Placing || (phase <= SubIntro && hintUsed))
            placingHint();
        else if (phase == Upgrading)
            upgradeHint();
        else
            playPressEffect(*audioPlayer, BaseAudio::LimitReached);
    }
    else if ((keys & Tovarin::Quenta::kButtonHome) && !quitDialog.isAnswering() && !quitDialog.isShown() && !leaving)
    {
        dropHeldPoster();
        quitDialog.open();
    }
    idleHint.restart();
}

void PosterGameState::placingHint()
{
    player->unlockAchievement(AchievementName::Type(2), true);
    stopHint();
    hintCycle = (hintCycle + 1) % 3;
    hintUsed = true;
    const bool full = stack.size() == std::size_t(posterCount);
    std::vector<std::string> lines = {kHintSound};
    switch (hintCycle)
    {
    case 0:
        if (full)
        {
            audioPlayer->playSpeech(kHintSound,
                                    AudioEvent::fromMethod(this, &PosterGameState::questionPromptAudioCallback));
            return;
        }
        if (stack.empty())
        {
            play(checkBlink);
            lines.push_back(kAllPlacedLine);
        }
        else
            lines.push_back(kPlaceAllFirstLine);
        break;
    case 1:
        if (!stack.empty())
        {
            lines.push_back("KVB_BN_0262.ogg");
            for (std::size_t i = 0; i < spotHudBlinkers.size(); ++i)
                if (!spotOccupied[i])
                    play(spotHudBlinkers[i]);
        }
        else
        {
            play(checkBlink);
            lines.push_back(kAllPlacedLine);
            lines.push_back("KVB_BN_0263.ogg");
        }
        break;
    default:
    {
        // The how-to-play again, from its first step; the question is not asked again.
        AudioEventArgs replay;
        replay.status = AudioEventArgs::Finished;
        howToPlayAudioCallback(replay);
        return;
    }
    }
    audioPlayer->playSpeechList(lines, AudioEvent::fromMethod(this, &PosterGameState::hintAudioCallback));
}

void PosterGameState::restartRound()
{
    stopHint();
    stack.clear();
    topTold = false;
    for (const DragUIPtr& piece : posters)
    {
        PosterInfo* info = PosterPiece::infoOf(piece.get());
        info->travelling = false;
        if (const MoveControllerPtr mover = moverOf(*piece))
            mover->stop();
        if (info->travelTarget)
            mapNode->removeChild(info->travelTarget);
        info->travelTarget.reset();
        addToStack(piece);
        if (info->spot != -1)
        {
            const std::size_t s = std::size_t(info->spot);
            spotOccupied[s] = false;
            show(spotPosterImages[s], false);
            show(childOf(spotNodes[s], 2), false);
            info->spot = -1;
        }
    }
    refreshStack();
    // A restart after the tally takes its pictures away and plays the round again.
    for (const BlinkControllerPtr& blink : bestSpotBlinks)
        blink->stop();
    bestSpotBlinks.clear();
    show(largeHud, false);
    for (const SpritePtr& person : largeSilhouettes)
        show(person, false);
    performance = -1;
    dragging = false;
    // After the tally the check was the window's: it takes the round's tally again.
    bindTally();
    show(checkButton, false);
    show(checkOffButton, true);
    speechStep = 0;
    phase = Intro;
    audioPlayer->playSpeech(HalfSecond, AudioEvent::fromMethod(this, &PosterGameState::introAudioCallback));
    idleHint.restartAtNextUpdate();
}

} // namespace Vandrel
