#include "Vandrel/Pattern/PatternZadGameState.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Foundation/System.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Framework/BaseAudio.h"
#include "Vandrel/Framework/BlinkController.h"
#include "Vandrel/Framework/Player.h"
#include "Vandrel/Mathematics/Random.h"
#include "Vandrel/Pattern/PatternPiece.h"
#include "Vandrel/Pattern/ZadPatternLevels.h"
#include "Vandrel/Pattern/ZadPatternRule.h"
#include "Vandrel/Shell/AchievementName.h"
#include "Vandrel/Shell/RoundEnd.h"
#include "Vandrel/Shell/Tutorials.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include "CLogFile.h"
#include "LogDataSarvo.h"
#include "NRX/CJSonFile.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

namespace Vandrel
{

const Rtti PatternZadGameState::RuntimeType("Vandrel.PatternZadGameState", &PatternGameState::RuntimeType);

const char* const PatternZadGameState::kDataFile = "data/zad_data.json";
const char* const PatternZadGameState::kHoleNote = "zad map hole asked";

int PatternZadGameState::last_selected_CA_idx = 0;

namespace
{

typedef AudioPlayer::AudioEvent AudioEvent;
typedef Event<void, const AnimationEventArgs&> AnimationEvent;

const char* const subintro_speech[] = {"KVB_ZAD_0172.ogg", "KVB_ZAD_0173.ogg", "KVB_ZAD_0174.ogg"};
const char* const CA_encourage[] = {"KVB_ZAD_0178.ogg", "KVB_ZAD_0179.ogg", "KVB_ZAD_0180.ogg", "KVB_ZAD_0181.ogg",
                                    "KVB_ZAD_0182.ogg"};
const char* const WA_encourage[] = {"KVB_ZAD_0187.ogg", "KVB_ZAD_0188.ogg", "KVB_ZAD_0189.ogg", "KVB_ZAD_0194.ogg"};
const char* const end_up[] = {"KVB_ZAD_0195.ogg", "KVB_ZAD_0196.ogg", "KVB_ZAD_0200.ogg"};
const char* const end_stay[] = {"KVB_ZAD_0204.ogg", "KVB_ZAD_0205.ogg", "KVB_ZAD_0206.ogg"};
const char* const end_down[] = {"KVB_ZAD_2001.ogg"};
const char* const next_quest_prompt[] = {"KVB_BN_0482.ogg", "KVB_BN_0483.ogg", "KVB_BN_0484.ogg",
                                         "KVB_BN_0485.ogg", "KVB_BN_0486.ogg", "KVB_BN_0487.ogg"};
// The line naming placed shape k (21 and 22 are named in code).
const char* const shape_fact[] = {"KVB_ZAD_0343.ogg", "KVB_ZAD_0348.ogg", "KVB_ZAD_0348.ogg", "KVB_ZAD_0347.ogg",
                                  "KVB_ZAD_0347.ogg", "KVB_ZAD_0349.ogg", "KVB_ZAD_0349.ogg", "KVB_ZAD_0345.ogg",
                                  "KVB_ZAD_0345.ogg", "KVB_ZAD_0346.ogg", "KVB_ZAD_0346.ogg", "KVB_ZAD_0344.ogg",
                                  "KVB_ZAD_0344.ogg", "KVB_ZAD_0342.ogg", "KVB_ZAD_0340.ogg", "KVB_ZAD_0355.ogg",
                                  "KVB_ZAD_0355.ogg", "KVB_ZAD_0353.ogg", "KVB_ZAD_0353.ogg", "KVB_ZAD_0354.ogg",
                                  "KVB_ZAD_0354.ogg"};
const int ShapeFacts = int(sizeof(shape_fact) / sizeof(shape_fact[0]));

const char* const BasicLeadIn = "KVB_ZAD_0168.ogg";
const char* const QuestionPrompt = "KVB_BN_0476.ogg";
const char* const FlashingHoleLine = "KVB_BN_0489.ogg";
const char* const ThirdWrongLines[] = {"KVB_ZAD_0190.ogg", "KVB_BN_0493.ogg"};
const char* const NextAfterAnswer = "ZOHBN0321.ogg";
const char* const BigShapeName = "JOPBN0010.ogg";
const char* const BritishEraser = "KVB_BN_0564.ogg";
const char* const Music = "h_SX_ZadGame1Music_6.ogg";
const char* const BackSound = "h_WIXL_BackSfx_6.ogg";
const char* const RightSound = "h_WIXL_CorrectAnswerSfx_6.ogg";
const char* const WrongSound = "h_WIXL_WrongAnswerSfx_6.ogg";
const char* const HintSound = "h_WIXL_HintButtonSfx_6.ogg";
const char* const SparkleSound = "h_SX_SparkleSfx_6.ogg";
const char* const RotateSound = "h_SX_ShapeRotateSfx_6.ogg";
const char* const RotationLeadIn = "KVB_ZAD_0169.ogg";
const char* const TurnReminder = "KVB_BN_0479.ogg";
const char* const TurnedRightLine = "KVB_BN_0490.ogg";
const char* const SelectFirstLine = "KVB_BN_0488.ogg";
// A press and release closer than this are a tap, which selects a piece for turning.
const unsigned TapMs = 200;
// The tilt that turns the selected piece, and the level it must come back within first.
const int TiltTurn = 11;
const int TiltLevel = 4;

const unsigned char MusicVolume = 60;
const unsigned BlinkMs = 250;
const tFixed PieceHalf = tFixed(30);

bool isBritishOrAustralian() { return Player::country == 2 || Player::country == 3; }

} // namespace

PatternZadGameState::PatternZadGameState(const std::string& dataFile)
    : dataFile(dataFile), hintPoint(-1), lastWrongPoint(-1), tiltLatched(false), heldPiece(nullptr), skipping(false),
      howToPlay(*this)
{
    barSlotUsed.fill(false);
}

PatternZadGameState::~PatternZadGameState() = default;

// Life cycle.

void PatternZadGameState::enter()
{
    level = player->gameLevel[GameCharacter::Zad][LS_Game::Pattern];
    sublevel = player->gameSublevel[GameCharacter::Zad][LS_Game::Pattern];
    // Back from a tutorial the activity goes on.
    if (!logEvent)
    {
        logEvent = boost::make_shared<ActivityLogEvent>("ZAD1", "", RoundEnd::levelText(level, sublevel));
        logEvent->exitValue = 0;
        logEvent->questionID = determineQuestionID(unsigned(level), unsigned(sublevel));
    }
    VozidevUdevGameState::enter();
}

void PatternZadGameState::load()
{
    std::cout << "level/sublevel in: " << RoundEnd::levelText(level, sublevel) << std::endl;
    const int cap = player->getLevelCap(GameCharacter::Zad, LS_Game::Pattern);
    if (level == cap)
    {
        // The mastered level replays one of the levels below it; the record keeps its own.
        level = 1 + std::rand() % (cap - 1);
        sublevel = std::rand() % (player->getSublevelCap(GameCharacter::Zad, LS_Game::Pattern, level) + 1);
    }
    std::cout << "level/sublevel rand: " << RoundEnd::levelText(level, sublevel) << std::endl;
    questionCount = unsigned(ZadPatternLevels::correctPieces(level, sublevel));
    loadScene();
    if (!skipping && isRotationRound())
        loadRotateButton();
    if (!skipping)
        loadHardwareButtons();
    VozidevUdevGameState::load();
}

void PatternZadGameState::begin()
{
    PatternGameState::begin();
    if (skipping)
    {
        // Nothing to play: leave for the next stage without scoring.
        RoundEnd::closeActivity(logEvent, ExitReason::Left);
        setRoundState(RoundOver);
        return;
    }
    initQuestion();
    audioPlayer->setMusicVolume(MusicVolume);
    audioPlayer->playMusic(Music, true);
}

void PatternZadGameState::update(unsigned ms)
{
    if (lastUpdateMs == 0)
        lastUpdateMs = ms;
    if (roundState() == ShowingAnswer && !audioPlayer->isSpeechPlaying())
    {
        if (!anyPieceFlying())
        {
            if (questionIndex < std::int32_t(questionCount))
            {
                setRoundState(Prompting);
                audioPlayer->playSpeech(NextAfterAnswer, AudioEvent::fromMethod<PatternGameState>(
                                                             this, &PatternGameState::gotoNextQuestCallback));
            }
            else
            {
                setRoundState(OutroFading);
                audioPlayer->playSpeech(kHalfSecond, AudioEvent::fromMethod<PatternGameState>(
                                                         this, &PatternGameState::gotoRoundEndCallback));
            }
        }
    }
    PatternGameState::update(ms);
}

void PatternZadGameState::exit()
{
    PatternGameState::exit();
    smallMapNode.reset();
    mapHUD.reset();
    mapFrame.reset();
    piecesHUD.reset();
    topBar.reset();
    bottomBar.reset();
    caCharacter.reset();
    rotateBox.reset();
    backButton.reset();
    rotateOnButton.reset();
    rotateOffButton.reset();
    rotateBlink.reset();
}

// Data and questions.

void PatternZadGameState::loadData()
{
    skipping = !readPatternData(dataFile, &ZadPatternLevels::problems<NRX::Value>, "Zad's map game");
}

std::string PatternZadGameState::scenePrefix() const { return gfxFolder + "_" + patternName; }

void PatternZadGameState::loadPattern(unsigned p)
{
    points.clear();
    pointTaken.clear();
    patternIndex = std::int32_t(p);
    if (skipping)
        return;
    addTitleScene(gfxFolder);
    const NRX::Value pattern = patternData["pattern"][p];
    patternName = pattern["name"].asString();
    const std::string scene = scenePrefix();
    addTitleScene(scene);
    readEdges();
    const NRX::Value shapes = pattern["CA_pieces"];
    for (unsigned k = 0; k < shapes.size(); ++k)
    {
        const std::string shape = shapes[k][2u].asString();
        points.push_back(Vector2<tFixed>(patternLeft + tFixed(shapes[k][0u].asInt()),
                                         patternBottom + tFixed(shapes[k][1u].asInt())));
        pointTaken.push_back(false);
        DragUIPtr piece = createPiece(scene + "/" + shape + "_Piece", int(k));
        infoOf(piece.get())->speech = shapeSpeech(int(k));
        pieces.push_back(piece);
        gameRoot->addChild(piece);

        NodePtr node(new Node());
        const std::string looks[3] = {"_Hole.png", "_Hole_Hi.png", ".png"};
        for (const std::string& look : looks)
        {
            SpritePtr sprite = sceneSprite(scene + "/" + shape + look);
            node->addChild(sprite ? SpatialPtr(sprite) : SpatialPtr(new Node()));
            show(node->getChild(node->getChildQuantity() - 1), false);
        }
        // Scripts find an open hole by its index: only an open one shows.
        node->getChild(HoleLook)->setName("hole_" + std::to_string(k));
        BlinkControllerPtr blink(new BlinkController(BlinkMs));
        blink->maxTime = UINT32_MAX;
        node->getChild(HighlightLook)->addController(blink);
        node->setPosition(patternLeft, patternBottom, tFixed(1));
        show(node, false);
        pointNodes.push_back(node);
        gameRoot->addChild(node);
    }
    // The whole map: every shape in its place, nothing to drag until a question opens holes.
    for (std::size_t k = 0; k < points.size(); ++k)
    {
        UIBase* piece = pieces[k].get();
        PieceInfo* info = infoOf(piece);
        setPieceToPoint(piece, points[k], true);
        pointTaken[k] = true;
        PatternPiece::setDraggable(piece, false);
        info->pattern_slot = int(k);
        info->active = false;
        show(pieces[k], false);
        show(lookOf(pointNodes[k], FilledLook), true);
    }
    PatternGameState::loadPattern(p);
}

std::string PatternZadGameState::shapeSpeech(int k) const
{
    if (k == 14 && level != 3)
        return BigShapeName;
    if ((k == 21 || k == 22) && isBritishOrAustralian())
        return BritishEraser;
    return patternData["shape_speech"][unsigned(k)].asString();
}

std::vector<std::string> PatternZadGameState::shapeLine(int k) const
{
    if (k == 13)
        return {level == 3 ? shape_fact[13] : "KVB_ZAD_0341.ogg"};
    if (k == 14)
        return {level == 3 ? shape_fact[14] : "KVB_ZAD_0339.ogg"};
    if (k == 21 || k == 22)
        return {isBritishOrAustralian() ? "KVB_ZAD_0352.ogg" : "KVB_ZAD_0350.ogg", "KVB_ZAD_0351.ogg"};
    if (k >= 0 && k < ShapeFacts)
        return {shape_fact[k]};
    return {};
}

bool PatternZadGameState::isRotationRound() const { return ZadPatternLevels::isRotation(level, sublevel); }

void PatternZadGameState::turnImages(UIBase* piece, int degrees)
{
    // Each picture turns about the piece's centre, where its own centre lies.
    for (int look = 0; look < 2 && look < piece->getChildQuantity(); ++look)
    {
        const SpritePtr sprite = boost::dynamic_pointer_cast<Sprite>(piece->getChild(look));
        if (!sprite)
            continue;
        const tFixed w = sprite->width / 2;
        const tFixed h = sprite->height / 2;
        const tFixed c = PieceHalf;
        Vector2<tFixed> corner(c - w, c - h);
        if (degrees == 90)
            corner = Vector2<tFixed>(c + h, c - w);
        else if (degrees == 180)
            corner = Vector2<tFixed>(c + w, c + h);
        else if (degrees == 270)
            corner = Vector2<tFixed>(c - h, c + w);
        sprite->setRotation(Quaternion<tFixed>(tFixed(), tFixed(), tFixed(degrees)));
        sprite->setPosition(corner.x, corner.y, sprite->localTransform.getTranslation().z);
    }
}

DragUIPtr PatternZadGameState::createPiece(const std::string& base, int index)
{
    SpritePtr released = sceneSprite(base + ".png");
    SpritePtr pressed = sceneSprite(base + "_Hi.png");
    PieceInfo* info = new PieceInfo("", index);
    info->halfWidth = PieceHalf;
    info->halfHeight = PieceHalf;
    if (released)
    {
        // The test's boxes are turned: x takes the height, y the width.
        info->extentX = released->height / 2;
        info->extentY = released->width / 2;
    }
    PatternPiecePtr piece(new PatternPiece(released ? SpatialPtr(released) : SpatialPtr(new Node()),
                                           pressed ? SpatialPtr(pressed) : SpatialPtr(new Node()), info));
    // Scripts find a piece by its shape: "Square_0" fits hole 0, "Square_Decoy" none.
    std::string shape = base.substr(base.rfind('/') + 1);
    if (const std::size_t suffix = shape.rfind("_Piece"); suffix != std::string::npos && suffix + 6 == shape.size())
        shape.erase(suffix);
    piece->setName("shape_" + shape);
    piece->pressEvent += UIBase::UIEvent::fromMethod<PatternGameState>(this, &PatternGameState::pieceCallback);
    piece->releaseEvent += UIBase::UIEvent::fromMethod<PatternGameState>(this, &PatternGameState::dropCallback);
    if (SpritePtr area = sceneSprite(base + ".png"))
    {
        // Bounds do not turn with a picture: an unturned copy, never drawn, keeps the
        // piece's touch area on its centre at every turn.
        show(area, false);
        piece->addChild(area);
    }
    piece->rollOffEvent += UIBase::UIEvent::fromMethod(this, &PatternZadGameState::rolloffCallback);
    piece->centerOnPress = false;
    MoveControllerPtr mover(new MoveController());
    mover->speed = 80.0f;
    mover->endSpeed = 50.0f;
    mover->arrivalEvent.clear();
    piece->addController(mover);
    pieceInfos.push_back(info);
    return piece;
}

void PatternZadGameState::clearAnswers()
{
    PatternGameState::clearAnswers();
    pieceInfos.clear();
}

tFixed PatternZadGameState::getBarPos(int slot, int axis)
{
    return tFixed(axis == 0 ? ZadPatternLevels::barX(slot) : ZadPatternLevels::barY(slot));
}

int PatternZadGameState::determineQuestionID(unsigned level, unsigned sublevel)
{
    const int id = ZadPatternLevels::questionId(int(level), int(sublevel));
    Debug::assertion(id != -1, "INVALID LEVEL/SUBLEVEL IN ZAD PATTERN GAME");
    return id;
}

void PatternZadGameState::initQuestion()
{
    PatternGameState::initQuestion();
    barSlotUsed.fill(false);
    selectCA();
    selectWA();
    tellNextHole();
}

void PatternZadGameState::tellNextHole() const
{
    // Scripts answer each hole as it is asked, as they answer the other games' questions.
    for (int hole : questionCAs)
        if (!pointTaken[std::size_t(hole)])
        {
            CLogFile::Instance()->Append(LogData::Sarvo::CDebugInfo(std::uint16_t(hole), kHoleNote));
            return;
        }
}

void PatternZadGameState::selectCA()
{
    questionCAs.clear();
    const NRX::Value set = patternData["CA_sets"][unsigned(level)][unsigned(sublevel)];
    const int setSize = int(set.size());
    for (int attempt = 1;; ++attempt)
    {
        for (const DragUIPtr& piece : pieces)
            infoOf(piece.get())->active = false;
        for (unsigned k = 0; k < questionCount; ++k)
        {
            for (;;)
            {
                int j = std::rand() % setSize;
                if (level == 3 && sublevel == 1 && k < 3)
                    j = k == 0 ? 0 : k == 1 ? std::rand() % 2 + 1 : std::rand() % 2 + 3;
                else if (level == 3 && sublevel == 2 && k == 0)
                    j = last_selected_CA_idx = std::rand() % 2 == 0 ? 5 : 3;
                else if (level == 3 && sublevel == 2 && k == 1)
                    j = last_selected_CA_idx == 3 ? 4 : 6;
                PieceInfo* info = infoOf(pieces[unsigned(set[unsigned(j)].asInt())].get());
                if (!info->active)
                {
                    info->active = true;
                    break;
                }
            }
        }
        bool conflicts = false;
        for (std::size_t i = 0; i < pieces.size() && !conflicts; ++i)
        {
            const PieceInfo* a = infoOf(pieces[i].get());
            if (!a->active)
                continue;
            for (std::size_t j = i + 1; j < pieces.size() && !conflicts; ++j)
            {
                const PieceInfo* b = infoOf(pieces[j].get());
                if (!b->active)
                    continue;
                const float ax = float(points[i].x), ay = float(points[i].y);
                const float bx = float(points[j].x), by = float(points[j].y);
                const float aw = float(a->extentX), ah = float(a->extentY);
                const float bw = float(b->extentX), bh = float(b->extentY);
                auto inside = [](float v, float low, float high) { return v > low && v < high; };
                const bool bInA = (inside(bx - bw, ax - aw, ax + aw) || inside(bx + bw, ax - aw, ax + aw)) &&
                                  (inside(by - bh, ay - ah, ay + ah) || inside(by + bh, ay - ah, ay + ah));
                const bool aInB = (inside(ax - aw, bx - bw, bx + bw) || inside(ax + aw, bx - bw, bx + bw)) &&
                                  (inside(ay - ah, by - bh, by + bh) || inside(ay + ah, by - bh, by + bh));
                const float distance = std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by));
                conflicts = bInA || aInB || distance < std::max(aw + bw, ah + bh);
            }
        }
        std::cout << "try #" << attempt << ": " << (conflicts ? "" : "no ") << "conflicts" << std::endl;
        if (!conflicts || attempt >= 100)
            break;
    }
    for (std::size_t k = 0; k < pieces.size(); ++k)
    {
        PieceInfo* info = infoOf(pieces[k].get());
        if (!info->active)
            continue;
        pointTaken[k] = false;
        PatternPiece::setDraggable(pieces[k].get(), true);
        show(lookOf(pointNodes[k], FilledLook), false);
        questionCAs.push_back(int(k));
    }
    const int slots = ZadPatternLevels::barSlots(level, sublevel);
    for (int k : questionCAs)
    {
        int b = std::rand() % slots;
        while (barSlotUsed[std::size_t(b)])
            b = std::rand() % slots;
        PieceInfo* info = infoOf(pieces[std::size_t(k)].get());
        setPieceToPoint(pieces[std::size_t(k)].get(), Vector2<tFixed>(getBarPos(b, 0), getBarPos(b, 1)), false);
        info->pattern_slot = -1;
        info->barSlot = b;
        barSlotUsed[std::size_t(b)] = true;
        show(lookOf(pointNodes[std::size_t(k)], HoleLook), true);
        if (isRotationRound())
        {
            info->rotation = (std::rand() % 4) * 270 % 360;
            turnImages(pieces[std::size_t(k)].get(), info->rotation);
        }
    }
}

void PatternZadGameState::selectWA()
{
    const NRX::Value shapes = patternData["pattern"][unsigned(patternIndex)]["CA_pieces"];
    auto decoyOf = [&](int s) { return std::string(shapes[unsigned(s)][3u].asString()); };
    std::vector<std::string> pool;
    auto offer = [&](const std::string& name)
    {
        if (std::find(pool.begin(), pool.end(), name) == pool.end())
            pool.push_back(name);
    };
    const ZadPatternLevels::DecoySource source = ZadPatternLevels::decoySource(level, sublevel);
    if (source == ZadPatternLevels::FromWholeMap)
        for (unsigned s = 0; s < shapes.size(); ++s)
            offer(decoyOf(int(s)));
    else if (source == ZadPatternLevels::FromQuestion)
    {
        const NRX::Value set = patternData["CA_sets"][unsigned(level)][unsigned(sublevel)];
        for (unsigned i = 0; i < set.size(); ++i)
            if (infoOf(pieces[unsigned(set[i].asInt())].get())->active)
                offer(decoyOf(set[i].asInt()));
    }
    else
    {
        const NRX::Value set = patternData["WA_sets"][unsigned(level)][unsigned(sublevel)];
        for (unsigned i = 0; i < set.size(); ++i)
        {
            const int s = set[i].asInt();
            const bool lookAlikeOfQuestion =
                std::any_of(questionCAs.begin(), questionCAs.end(), [&](int k) { return decoyOf(k) == decoyOf(s); });
            if (!infoOf(pieces[unsigned(s)].get())->active && !lookAlikeOfQuestion)
                offer(decoyOf(s));
        }
    }
    const int decoys = ZadPatternLevels::decoys(level, sublevel);
    std::vector<bool> used(pool.size(), false);
    const int slots = ZadPatternLevels::barSlots(level, sublevel);
    for (int n = 0; n < decoys; ++n)
    {
        std::size_t r = std::size_t(std::rand()) % pool.size();
        while (used[r])
            r = std::size_t(std::rand()) % pool.size();
        used[r] = true;
        std::cout << "Using " << r << ": " << pool[r] << std::endl;
        DragUIPtr piece = createPiece(scenePrefix() + "/" + pool[r], -1);
        PieceInfo* info = infoOf(piece.get());
        // A decoy is named as the first shape it looks like.
        for (unsigned s = 0; s < shapes.size(); ++s)
            if (decoyOf(int(s)) == pool[r])
            {
                info->speech = shapeSpeech(int(s));
                break;
            }
        int b = std::rand() % slots;
        while (barSlotUsed[std::size_t(b)])
            b = std::rand() % slots;
        setPieceToPoint(piece.get(), Vector2<tFixed>(getBarPos(b, 0), getBarPos(b, 1)), false);
        info->barSlot = b;
        barSlotUsed[std::size_t(b)] = true;
        if (isRotationRound())
        {
            info->rotation = (std::rand() % 4) * 270 % 360;
            turnImages(piece.get(), info->rotation);
        }
        show(piece, false);
        pieces.push_back(piece);
        gameRoot->addChild(piece);
    }
}

// Drops and hints.

void PatternZadGameState::pieceCallback(UIEventArgs const& args)
{
    PieceInfo* info = infoOf(args.sender);
    if (!info || !info->active)
        return;
    info->pressMs = int(lastUpdateMs);
    if (!PatternPiece::isDraggable(args.sender))
        return;
    heldPiece = args.sender;
    PatternGameState::pieceCallback(args);
    if (info->pattern_slot != -1)
        show(lookOf(pointNodes[std::size_t(info->pattern_slot)], FilledLook), false);
    audioPlayer->playSfx(BaseAudio::Select, nullptr, kEffectVolume);
    if (!audioPlayer->isSpeechPlaying() && !info->speech.empty())
        audioPlayer->playSpeech(info->speech);
}

void PatternZadGameState::dropCallback(UIEventArgs const& args)
{
    heldPiece = nullptr;
    UIBase* piece = args.sender;
    PieceInfo* info = infoOf(piece);
    if (!info || !info->active || !PatternPiece::isDraggable(piece))
        return;
    const bool accepted = ((roundState() >= Prompting && roundState() <= WrongFeedback) ||
                           (roundState() == Demonstrating && hintRunning)) &&
                          wrongCount < 3;
    if (!accepted)
    {
        setPieceToPoint(piece, Vector2<tFixed>(getBarPos(info->barSlot, 0), getBarPos(info->barSlot, 1)), false);
        return;
    }
    // A shape held through the hint's demonstration ends it: the drop is judged on the
    // question's board, which no later step of the demonstration would give back.
    if (roundState() == Demonstrating)
        stopHint();
    if (isRotationRound() && lastUpdateMs - unsigned(info->pressMs) < TapMs)
        select(piece, !info->selected);
    PatternGameState::dropCallback(args);
    if (!droppedOnPoint)
    {
        // The release showed the released look: a selected piece keeps its highlight.
        if (info->selected && piece->getChildQuantity() > 1)
        {
            show(piece->getChild(0), false);
            show(piece->getChild(1), true);
        }
        return;
    }
    if (isRotationRound())
        select(piece, false);
    PatternPiece::setDraggable(piece, false);
    idleHint.restart();
    if (checkCA())
    {
        if (isRotationRound())
            select(nullptr, false);
        if (logEvent)
            logEvent->correctAnswer("", "");
        if (std::size_t(questionIndex) < questionResults.size() && questionResults[std::size_t(questionIndex)] == -1)
            questionResults[std::size_t(questionIndex)] = 1;
        ++questionIndex;
        piece->cullMode = Spatial::CullHidden;
        info->active = false;
        std::vector<std::string> lines = {BackSound, RightSound};
        bool praise = praiseCountdown <= 0;
        if (praiseCountdown == 1)
        {
            praise = Random<int>::intervalRandom(0, 1) != 0;
            if (!praise)
                praiseCountdown = 0;
        }
        else if (praiseCountdown >= 2)
            --praiseCountdown;
        if (praise)
        {
            lines.push_back(CA_encourage[Random<int>::intervalRandom(0, 4)]);
            praiseCountdown = 3;
        }
        for (const std::string& line : shapeLine(info->index))
            lines.push_back(line);
        hintRunning = false;
        setRoundState(RightFeedback);
        wrongCount = 0;
        audioPlayer->playSpeechList(lines, AudioEvent::fromMethod(this, &PatternZadGameState::CAAudioCallback));
    }
    else
    {
        if (logEvent)
            logEvent->wrongAnswer("", "");
        if (std::size_t(questionIndex) < questionResults.size() && questionResults[std::size_t(questionIndex)] == -1)
            questionResults[std::size_t(questionIndex)] = 0;
        ++wrongCount;
        std::vector<std::string> lines = {WrongSound};
        if (wrongCount < 3)
            lines.push_back(WA_encourage[Random<int>::intervalRandom(0, 3)]);
        else
        {
            lines.insert(lines.end(), std::begin(ThirdWrongLines), std::end(ThirdWrongLines));
            ++questionIndex;
        }
        hintRunning = false;
        setRoundState(WrongFeedback);
        audioPlayer->playSpeechList(lines, AudioEvent::fromMethod(this, &PatternZadGameState::WAAudioCallback));
        // Every misplaced piece on show goes back to the bar.
        for (const DragUIPtr& other : pieces)
        {
            PieceInfo* r = infoOf(other.get());
            if (other->cullMode == Spatial::CullHidden || r->pattern_slot == -1)
                continue;
            const bool misplaced = !r->isCA || (r->barSlot != -1 && (r->pattern_slot != r->index || r->rotation != 0));
            if (!misplaced)
                continue;
            lastWrongPoint = r->pattern_slot;
            show(lookOf(pointNodes[std::size_t(r->pattern_slot)], FilledLook), false);
            pointTaken[std::size_t(r->pattern_slot)] = false;
            r->pattern_slot = -1;
            sendPieceToPoint(other.get(), Vector2<tFixed>(getBarPos(r->barSlot, 0), getBarPos(r->barSlot, 1)));
        }
    }
    repaintPoints();
}

void PatternZadGameState::arriveCallback(boost::shared_ptr<Object> object)
{
    PatternGameState::arriveCallback(object);
    if (!object || !object->isDerived(DragUI::RuntimeType))
        return;
    UIBase* piece = static_cast<UIBase*>(static_cast<DragUI*>(object.get()));
    PieceInfo* info = infoOf(piece);
    if (info && info->pattern_slot != -1 && roundState() == ShowingAnswer)
    {
        // The shown answer stays where it landed.
        PatternPiece::setDraggable(piece, false);
        info->active = false;
    }
}

bool PatternZadGameState::customDropCheck(UIEventArgs const& args)
{
    const PieceInfo* info = infoOf(args.sender);
    return info && info->rotation == 0;
}

void PatternZadGameState::customDropCAEffect(UIEventArgs const& args)
{
    if (args.sender && args.sender->getChildQuantity() > 0)
        show(args.sender->getChild(0), false);
}

void PatternZadGameState::processTouchEvent(Tovarin::Quenta::tTouchData const& touch)
{
    PatternGameState::processTouchEvent(touch);
    if (touch.touchState != 1 || !heldPiece)
        return;
    float x = 0.0f;
    float y = 0.0f;
    float radius = 0.0f;
    getCenter(heldPiece, x, y, radius);
    const int k = findNearestPoint(x, y, radius);
    repaintPoints();
    if (k != -1)
    {
        // The hole the piece would snap into lights up.
        show(lookOf(pointNodes[std::size_t(k)], HoleLook), false);
        show(lookOf(pointNodes[std::size_t(k)], HighlightLook), true);
        show(lookOf(pointNodes[std::size_t(k)], FilledLook), false);
    }
}

void PatternZadGameState::repaintPoints()
{
    for (std::size_t k = 0; k < pointNodes.size(); ++k)
    {
        const bool taken = k < pointTaken.size() && pointTaken[k];
        show(lookOf(pointNodes[k], HoleLook), !taken);
        show(lookOf(pointNodes[k], HighlightLook), false);
        show(lookOf(pointNodes[k], FilledLook), taken);
    }
}

void PatternZadGameState::showMap()
{
    // The map's panel is plain: its shapes are the points' filled looks, its gaps their holes.
    for (const NodePtr& node : pointNodes)
        show(node, true);
}

int PatternZadGameState::randomFreePoint()
{
    if (std::find(pointTaken.begin(), pointTaken.end(), false) == pointTaken.end())
        return -1;
    int k = std::rand() % int(points.size());
    while (pointTaken[std::size_t(k)])
        k = std::rand() % int(points.size());
    return k;
}

void PatternZadGameState::playHint()
{
    hintLevel = (hintLevel + 1) % 3;
    hintRunning = true;
    if (hintLevel == 0)
    {
        audioPlayer->playSpeech(
            HintSound, AudioEvent::fromMethod<PatternGameState>(this, &PatternGameState::questionPromptAudioCallback));
        return;
    }
    if (hintLevel == 1)
    {
        hintPoint = randomFreePoint();
        blinkPoint(hintPoint, true);
        std::vector<std::string> lines = {HintSound, FlashingHoleLine, QuestionPrompt};
        if (isRotationRound())
            lines.push_back(TurnedRightLine);
        audioPlayer->playSpeechList(
            lines, AudioEvent::fromMethod<PatternGameState>(this, &PatternGameState::beginPlayAudioCallback));
        return;
    }
    howToPlay.start(HintSound, isRotationRound());
}

void PatternZadGameState::stopHint()
{
    if (hintRunning)
        audioPlayer->stopSpeech();
    demonstration.stop();
    if (roundState() == Demonstrating)
        howToPlay.takeDown();
    else
        for (std::size_t k = 0; k < pointNodes.size(); ++k)
            blinkPoint(int(k), false);
    uiManager.touchEnabled = true;
    setRoundState(Waiting);
}

void PatternZadGameState::giveIdleHint()
{
    audioPlayer->playSpeech(QuestionPrompt, AudioEvent::fromMethod(this, &PatternZadGameState::idleHintAudioCallback));
}

void PatternZadGameState::idleHintAudioCallback(AudioEventArgs const& args)
{
    if (args.status == AudioEventArgs::Finished)
        idleHint.restart();
}

// Scene.

CharacterPtr PatternZadGameState::addCharacter(const std::string& name, const std::string& idle, tFixed z, bool shown,
                                               CharacterControllerPtr& controller)
{
    CharacterPtr character = sceneCharacter(name, false);
    if (!character)
        return character;
    controller = boost::make_shared<CharacterController>();
    character->addController(controller);
    controller->setIdleAnimation(idle);
    controller->play();
    character->setPosition(tFixed(), tFixed(), z);
    if (!shown)
        show(character, false);
    gameRoot->addChild(character);
    return character;
}

void PatternZadGameState::pushAnimation(const CharacterControllerPtr& controller, const CharacterPtr& character,
                                        const std::string& animation)
{
    if (!controller || !character)
        return;
    show(character, true);
    controller->pushAnimation(animation);
}

void PatternZadGameState::loadBG()
{
    if (skipping)
        return;
    if (SpritePtr desk = sceneSprite(gfxFolder + "/Desktop.png"))
    {
        desk->movePosition(tFixed(), tFixed(), tFixed(-2.5f));
        gameRoot->addChild(desk);
    }
    mapHUD = addCharacter("MapHUD", "idle", tFixed(-1), false, mapHUDController);
    smallMapNode.reset(new Node());
    if (SpritePtr small = sceneSprite(scenePrefix() + "/" + patternName + "_small.png"))
        smallMapNode->addChild(small);
    smallMapNode->setPosition(patternLeft, patternBottom, tFixed());
    show(smallMapNode, false);
    gameRoot->addChild(smallMapNode);
    mapFrame = addCharacter("MapFrame", "idle", tFixed(1), false, mapFrameController);
    caCharacter = addCharacter("CA", "idleoff", tFixed(1), true, caController);
    piecesHUD = addCharacter("PiecesHUD", "idle", tFixed(-2), false, piecesHUDController);
    if (isRotationRound())
        rotateBox = addCharacter("RotateBox", "idle", tFixed(-2), false, rotateBoxController);
    topBar = addCharacter("TopBar", "Idle", tFixed(-2), false, topBarController);
    bottomBar = addCharacter("BottomBar", "Idle", tFixed(-2), false, bottomBarController);
    PatternGameState::loadBG();
}

void PatternZadGameState::loadHardwareButtons()
{
    sceneManager.addSceneInfo("shared");
    SpritePtr released = sceneSprite("shared/Zad_Back_default.png");
    SpritePtr pressed = sceneSprite("shared/Zad_Back_press.png");
    if (!released || !pressed)
        return;
    backButton.reset(new Button(released, pressed, SpatialPtr()));
    backButton->tag = 1;
    backButton->releaseEvent +=
        UIBase::UIEvent::fromMethod<VozidevUdevGameState>(this, &VozidevUdevGameState::HardwareButtonReleasedCallback);
    backButton->setPosition(tFixed(5), tFixed(int(Application::getScreenHeight()) - 46), tFixed::fromRaw(0xCCCC));
    orthographicRoot->addChild(backButton);
}

void PatternZadGameState::mapHUDAnimationCallback(AnimationEventArgs const& args)
{
    if (!args.nextIsIdle)
        return;
    if (mapFrameController)
    {
        pushAnimation(mapFrameController, mapFrame, "On1");
        mapFrameController->pushAnimation("On2");
        mapFrameController->animationEvent +=
            AnimationEvent::fromMethod(this, &PatternZadGameState::mapFrameAnimationCallback);
    }
    if (piecesHUDController)
    {
        pushAnimation(piecesHUDController, piecesHUD, "On");
        piecesHUDController->animationEvent +=
            AnimationEvent::fromMethod(this, &PatternZadGameState::mapFrameAnimationCallback);
    }
}

void PatternZadGameState::mapFrameAnimationCallback(AnimationEventArgs const& args)
{
    if (args.nextAnimation != "On2")
        return;
    show(smallMapNode, true);
    showMap();
    for (const DragUIPtr& piece : pieces)
        if (infoOf(piece.get())->active)
            show(piece, true);
    if (isRotationRound() && rotateBoxController)
    {
        pushAnimation(rotateBoxController, rotateBox, "On");
        rotateBoxController->animationEvent +=
            AnimationEvent::fromMethod(this, &PatternZadGameState::rotateBoxAnimationCallback);
    }
    if (demonstrationDue())
        howToPlay.showBoard();
}

bool PatternZadGameState::demonstrationDue() const
{
    return !player->getTutorialPlayed(Tutorials::Type(10)) ||
           (isRotationRound() && !player->getTutorialPlayed(Tutorials::Type(11)));
}

// The demonstration.

void PatternZadGameState::loadHTP()
{
    PatternGameState::loadHTP();
    if (!skipping)
        howToPlay.load();
}

void PatternZadGameState::unloadHTP()
{
    PatternGameState::unloadHTP();
    howToPlay.unload();
}

// The round.

void PatternZadGameState::introAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished || skipping)
        return;
    // The HUD comes in with the intro line.
    if (mapHUDController)
    {
        pushAnimation(mapHUDController, mapHUD, "On");
        mapHUDController->animationEvent +=
            AnimationEvent::fromMethod(this, &PatternZadGameState::mapHUDAnimationCallback);
    }
    else
        mapHUDAnimationCallback(AnimationEventArgs{"", "", true, nullptr});
    pushAnimation(topBarController, topBar, "On");
    pushAnimation(bottomBarController, bottomBar, "On");
    if (isRotationRound() && !player->getTutorialPlayed(Tutorials::Type(11)))
        howToPlay.start(RotationLeadIn, true);
    else if (!player->getTutorialPlayed(Tutorials::Type(10)))
        howToPlay.start(BasicLeadIn, false);
    else
        audioPlayer->playSpeech(
            subintro_speech[Random<int>::intervalRandom(0, 2)],
            AudioEvent::fromMethod<PatternGameState>(this, &PatternGameState::questionPromptAudioCallback));
}

void PatternZadGameState::questionPromptAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished || dropJudged())
        return;
    std::vector<std::string> lines = {QuestionPrompt};
    if (isRotationRound())
        lines.push_back(TurnReminder);
    audioPlayer->playSpeechList(
        lines, AudioEvent::fromMethod<PatternGameState>(this, &PatternGameState::beginPlayAudioCallback));
    idleHint.restart();
    if (!hintRunning)
        setRoundState(Prompting);
}

void PatternZadGameState::beginPlayAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    blinkPoint(hintPoint, false);
    setRoundState(Waiting);
    idleHint.restart();
}

void PatternZadGameState::CAAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished && args.status != AudioEventArgs::Stopped)
        return;
    if (questionIndex < std::int32_t(questionCount))
        audioPlayer->playSpeech(
            kHalfSecond, AudioEvent::fromMethod<PatternGameState>(this, &PatternGameState::gotoNextQuestCallback));
    else
    {
        audioPlayer->playSpeech(
            kHalfSecond, AudioEvent::fromMethod<PatternGameState>(this, &PatternGameState::gotoRoundEndCallback));
        setRoundState(OutroFading);
    }
    idleHint.restart();
}

void PatternZadGameState::WAAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    if (wrongCount == 1)
    {
        setRoundState(Prompting);
        audioPlayer->playSpeech(kHalfSecond, AudioEvent::fromMethod<PatternGameState>(
                                                 this, &PatternGameState::questionPromptAudioCallback));
        return;
    }
    if (wrongCount == 2)
    {
        // With every point taken no hole is lit.
        hintPoint = randomFreePoint();
        blinkPoint(hintPoint, true);
        std::vector<std::string> lines = {FlashingHoleLine};
        if (isRotationRound())
            lines.push_back(TurnedRightLine);
        audioPlayer->playSpeechList(
            lines, AudioEvent::fromMethod<PatternGameState>(this, &PatternGameState::beginPlayAudioCallback));
        return;
    }
    // The third wrong drop: the answer flies in.
    setRoundState(ShowingAnswer);
    wrongCount = 0;
    if (lastWrongPoint < 0 || std::size_t(lastWrongPoint) >= points.size())
        return;
    UIBase* answer = pieces[std::size_t(lastWrongPoint)].get();
    PieceInfo* info = infoOf(answer);
    info->pattern_slot = lastWrongPoint;
    pointTaken[std::size_t(lastWrongPoint)] = true;
    sendPieceToPoint(answer, points[std::size_t(lastWrongPoint)]);
    info->rotation = 0;
    turnImages(answer, 0);
    audioPlayer->playSpeechList(shapeLine(info->index));
}

void PatternZadGameState::gotoNextQuestCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    setRoundState(Prompting);
    audioPlayer->playSpeech(next_quest_prompt[std::rand() % 6],
                            AudioEvent::fromMethod<PatternGameState>(this, &PatternGameState::beginPlayAudioCallback));
    PatternGameState::gotoNextQuestCallback(args);
    tellNextHole();
}

void PatternZadGameState::gotoRoundEndCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    PatternGameState::gotoRoundEndCallback(args);
    scoreRound();
}

void PatternZadGameState::scoreRound()
{
    RoundEnd end(*player, *this,
                 RoundEnd::Game{GameCharacter::Zad, LS_Game::Pattern, AchievementName::Type(9),
                                ZadPatternLevels::kMasteredLevel});
    const RoundOutcome outcome = end.finish(score, ZadPatternRule(), logEvent);
    // The end line goes by this round's score alone.
    const char* line = outcome.decision.kind == RoundDecision::Drops ? end_down[0]
                       : outcome.grade() == 2                        ? end_up[Random<int>::intervalRandom(0, 2)]
                       : outcome.grade() == 1                        ? end_stay[Random<int>::intervalRandom(0, 2)]
                                                                     : end_down[0];
    audioPlayer->playSpeechList(
        {line}, AudioEvent::fromMethod<PatternGameState>(this, &PatternGameState::roundEndAudioCallback));
    for (const NodePtr& node : pointNodes)
        show(node, false);
    audioPlayer->playSfx(SparkleSound, nullptr, kEffectVolume, false);
    pushAnimation(caController, caCharacter, "blam");
}

void PatternZadGameState::roundEndAudioCallback(AudioEventArgs const& args)
{
    if (args.status == AudioEventArgs::Finished)
        PatternGameState::roundEndAudioCallback(args);
}

void PatternZadGameState::testButtonCallback(UIEventArgs const& args)
{
    std::cout << "CC test button hit" << std::endl;
    PatternGameState::testButtonCallback(args);
}

// Turning.

void PatternZadGameState::loadRotateButton()
{
    rotateOnButton = sceneButton(gfxFolder + "/RotateButtonOn", false);
    if (rotateOnButton)
    {
        rotateOnButton->pressEvent += UIBase::UIEvent::fromMethod(this, &PatternZadGameState::rotatePress);
        rotateOnButton->releaseEvent += UIBase::UIEvent::fromMethod(this, &PatternZadGameState::rotatePieces);
        rotateOnButton->setPosition(tFixed(), tFixed(), tFixed(-2));
        show(rotateOnButton, false);
        if (SpritePtr highlight = sceneSprite(gfxFolder + "/RotateBox_Highlight.png"))
        {
            highlight->movePosition(tFixed(), tFixed(), tFixed::fromRaw(0x1999));
            rotateBlink.reset(new BlinkController(BlinkMs));
            rotateBlink->maxTime = UINT32_MAX;
            rotateBlink->endMode = BlinkController::EndHidden;
            highlight->addController(rotateBlink);
            rotateBlink->play();
            rotateOnButton->addChild(highlight);
        }
        gameRoot->addChild(rotateOnButton);
    }
    rotateOffButton = sceneButton(gfxFolder + "/RotateButtonOff", false);
    if (rotateOffButton)
    {
        rotateOffButton->releaseEvent += UIBase::UIEvent::fromMethod(this, &PatternZadGameState::rotatePiecesNo);
        rotateOffButton->setPosition(tFixed(), tFixed(), tFixed(-2));
        show(rotateOffButton, false);
        gameRoot->addChild(rotateOffButton);
    }
}

void PatternZadGameState::rotateBoxAnimationCallback(AnimationEventArgs const& args)
{
    if (args.nextIsIdle)
        showRotateButton();
}

void PatternZadGameState::select(UIBase* piece, bool selected)
{
    // One piece at most is selected: a new selection drops the old one.
    if (selected || !piece)
        for (const DragUIPtr& other : pieces)
        {
            infoOf(other.get())->selected = false;
            if (other->getChildQuantity() > 1)
            {
                show(other->getChild(0), true);
                show(other->getChild(1), false);
            }
        }
    if (piece)
    {
        infoOf(piece)->selected = selected;
        if (piece->getChildQuantity() > 1)
        {
            show(piece->getChild(0), !selected);
            show(piece->getChild(1), selected);
        }
    }
    showRotateButton();
}

void PatternZadGameState::showRotateButton()
{
    const bool any =
        std::any_of(pieces.begin(), pieces.end(), [](const DragUIPtr& piece) { return infoOf(piece.get())->selected; });
    show(rotateOnButton, any);
    show(rotateOffButton, !any);
}

void PatternZadGameState::turnSelected(int by)
{
    for (const DragUIPtr& piece : pieces)
    {
        PieceInfo* info = infoOf(piece.get());
        if (!info->selected)
            continue;
        info->rotation = (info->rotation + by) % 360;
        turnImages(piece.get(), info->rotation);
        audioPlayer->playSfx(RotateSound, nullptr, kEffectVolume, false);
    }
}

void PatternZadGameState::rotatePress(UIEventArgs const&)
{
    // The highlight rests while the button is held.
    if (rotateBlink)
        rotateBlink->stop();
}

void PatternZadGameState::rotatePieces(UIEventArgs const&)
{
    if (rotateBlink)
        rotateBlink->play();
    turnSelected(270);
}

void PatternZadGameState::rotatePiecesNo(UIEventArgs const&)
{
    playPressEffect(*audioPlayer, BaseAudio::LimitReached);
    if (!audioPlayer->isSpeechPlaying())
        audioPlayer->playSpeech(SelectFirstLine);
}

void PatternZadGameState::processAccelerometerEvent(Tovarin::Quenta::tAccelerometerData const& sample)
{
    const int tilt = sample.accelX;
    if (!tiltLatched && (tilt < -TiltTurn || tilt > TiltTurn))
    {
        // The latch holds only when a piece turned.
        tiltLatched = std::any_of(pieces.begin(), pieces.end(),
                                  [](const DragUIPtr& piece) { return infoOf(piece.get())->selected; });
        turnSelected(tilt < -TiltTurn ? 270 : 90);
    }
    if (tiltLatched && tilt >= -TiltLevel && tilt <= TiltLevel)
        tiltLatched = false;
}

void PatternZadGameState::rolloffCallback(UIEventArgs const& args)
{
    const PieceInfo* info = infoOf(args.sender);
    if (!info || !info->active || !isRotationRound() || !info->selected || args.sender->getChildQuantity() < 2)
        return;
    show(args.sender->getChild(0), false);
    show(args.sender->getChild(1), true);
}

} // namespace Vandrel
