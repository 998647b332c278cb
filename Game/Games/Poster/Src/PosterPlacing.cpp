// The poster game's board: the map and its spots read and drawn, the scene built, and
// the pile of posters with their drags, drops and flights back.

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
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include "CLogFile.h"
#include "LogDataSarvo.h"
#include "NRX/CJSonFile.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>

namespace Vandrel
{

using namespace PosterSceneTools;

const char* const PosterGameState::kPlacedSound = "h_SX_PosterPlacedOnWallSfx_6.ogg";
const char* const PosterGameState::kRemovedSound = "h_SX_PosterRemovedFromWallSfx_6.ogg";
const char* const PosterGameState::kDroppedBackSound = "h_SX_PosterDrppdBckTStckSfx_6.ogg";
const char* const PosterGameState::kReadyNote = "poster ready";
const char* const PosterGameState::kAllPlacedNote = "posters all placed";
// Below the map's background, which is moved to -1.5, so a placed poster is covered and its spot's
// picture and icon show in its place.
const tFixed PosterGameState::kPlacedZ = tFixed(-10.0);

namespace
{

const char* const DataFile = "data/poster_data.json";
const char* const LiftedSound = "h_SX_PosterLiftedFromStackSfx_6.ogg";
// Held or flying.
const tFixed HeldZ = tFixed(7.0);
const float FlightPace = 150.0f;
const float FlightEndPace = 120.0f;
// The games whose round scores rank the posters, by seller: Rud plays two.
const int RankedGames[3] = {3, 3, 2};

} // namespace

// The pile is a column that climbs 5 per slot: slot 0 is centred at (103, 46), slot 2 at (103,
// 56). These are map coordinates; code that places things in the screen's root adds the handheld
// offset.
Vector2<tFixed> PosterGameState::pileCentre(int slot)
{
    return Vector2<tFixed>(tFixed(103.0), tFixed(46.0 + 5.0 * slot));
}

// The map and its spots.

void PosterGameState::loadData()
{
    // Reads the maps, then settles what the other load methods depend on: askedPosters, rank,
    // playable and map. A file that cannot be loaded leaves the list of maps empty, which makes
    // the game unplayable without stopping it.
    NRX::CJSonFile file(Glib::ustring(System::getPath() + DataFile), 0);
    PosterMaps::Result read;
    if (file.Load())
        read = PosterMaps::read(file.GetRoot(), DataFile,
                                [this](const std::string& scene)
                                {
                                    // Lets the reader ask whether a scene's .tex metadata can be
                                    // opened.
                                    std::ifstream stream;
                                    std::string path;
                                    return sceneManager.spriteManager.openMetadata(scene + ".tex", stream, path);
                                });
    else
        read.error = std::string(DataFile) + ": cannot be read as JSON";
    // A skipped map costs a warning and nothing more; the maps that were read can still be chosen.
    for (const std::string& warning : read.skipped)
        Debug::write(warning + ": the map is left out", DebugLevel::Warning);
    if (!read.error.empty())
        Debug::write(read.error + ": the poster game moves on with no extra customers", DebugLevel::Error);

    askedPosters = PosterScores::posterCount(player->playingSubchapter);
    const int kid = seller();
    // Rank 2 stands when there is no seller. Otherwise the rank comes from the average over the
    // seller's ranked games: seller 2 with scores 3 and 4 passes 7 / 2 = 3.5 to rankOf.
    rank = 2;
    if (kid != -1)
    {
        float sum = 0.0f;
        for (int game = 0; game < RankedGames[kid]; ++game)
            sum += player->chapterScore[kid][game];
        rank = PosterScores::rankOf(sum / float(RankedGames[kid]));
    }
    playable = !read.maps.empty();
    const unsigned count = unsigned(read.maps.size());
    // A mapChoice within the list is taken as it is; another value picks at random. With three
    // maps, 1 gives maps[1], while -1 or 3 gives a random one. The playable test also keeps the
    // remainder from dividing by zero.
    if (playable)
        map = read.maps[mapChoice >= 0 && unsigned(mapChoice) < count ? unsigned(mapChoice)
                                                                      : unsigned(std::rand()) % count];
}

// The result can be null when the picture is not there, so callers test it before adding it to the
// scene.
SpritePtr PosterGameState::mapSprite(const std::string& name) { return sceneSprite(PosterScene::inMap(map, name)); }

// The scene.

void PosterGameState::loadGraphics()
{
    if (SpritePtr background = mapSprite(map.background))
    {
        background->movePosition(at(0, 0, -1.5));
        board.mapNode->addChild(background);
    }
    const std::string rankName = PosterScene::rankName(rank);
    // Each pass adds one entry to spotPosterImages, spotNodes, spotHuds, spotHudSilhouettes,
    // spotHudBlinkers and spotOccupied, so a single spot index addresses them all. The panels'
    // people come from spotValues, which must be filled beforehand; a spot without a value counts
    // as 0.
    for (std::size_t i = 0; i < map.spots.size(); ++i)
    {
        const PosterSpot& spot = map.spots[i];
        SpritePtr poster = mapSprite(spot.picture);
        show(poster, false);
        if (poster)
            board.mapNode->addChild(poster);
        // Pushed even when null, so that later spots keep their index.
        board.spotPosterImages.push_back(poster);

        // The spot's mark: empty, lit under a dragged poster, taken.
        NodePtr mark(new Node());
        for (const std::string& look :
             {std::string("dotted_icon.png"), std::string("hilight_icon.png"), rankName + "_poster_icon.png"})
        {
            SpritePtr picture = mapSprite(look);
            // An empty node holds the place of a picture that is not there. The children are
            // looked up by number: 0 the empty mark, 1 the highlight used by unlightSpots, 2 the
            // rank icon used by showRankIcon.
            SpatialPtr child = picture ? SpatialPtr(picture) : SpatialPtr(new Node());
            if (look != "dotted_icon.png")
                show(child, false);
            mark->addChild(child);
        }
        mark->movePosition(at(spot.x - 20.0, spot.y - 10.0, 7));
        mark->setName("spot_" + std::to_string(i));
        board.mapNode->addChild(mark);
        board.spotNodes.push_back(mark);

        // The spot's panel of silhouettes: how many people see a poster there.
        std::vector<SpritePtr> silhouettes;
        NodePtr panel = spotPanel(spot, i < board.spotValues.size() ? board.spotValues[i] : 0, silhouettes);
        board.spotHudSilhouettes.push_back(silhouettes);
        board.mapNode->addChild(panel);
        board.spotHuds.push_back(panel);
        board.spotHudBlinkers.push_back(blinker(panel, 1, false));
        board.spotOccupied.push_back(false);
    }
    if (Application::hasMicrophone())
        loadAdvertButtons();

    const double wx = double(handheldOffsetX), wy = double(handheldOffsetY);
    if ((board.largeHud = sceneSprite("poster/large_hud.png")))
    {
        board.largeHud->setPosition(at(wx + 240, wy + 140, 0.3));
        show(board.largeHud, false);
        orthographicRoot->addChild(board.largeHud);
    }
    // A picture that cannot be made is not pushed, so the list may hold fewer than three.
    for (int k = 0; k < 3; ++k)
        if (SpritePtr person = sceneSprite("poster/large_silhouette_icon.png"))
        {
            show(person, false);
            orthographicRoot->addChild(person);
            board.largeSilhouettes.push_back(person);
        }
}

// Called only where there is a microphone; otherwise the record and play buttons and their
// blinkers stay unset. Both sets of pictures and positions depend on the one tablet test, so they
// must change together.
void PosterGameState::loadAdvertButtons()
{
    const bool tablet = Application::isHalvix();
    const double wx = double(handheldOffsetX), wy = double(handheldOffsetY);
    typedef void (PosterAdvert::*Handler)(UIEventArgs const&);
    // Does what the record and play buttons share: name, position, handler on spokenAdvert and
    // place in the scene. It returns the blinker so that the caller can keep it.
    const auto place = [this](const ButtonPtr& button, const char* name, const Vector3<tFixed>& where, Handler pressed)
    {
        button->setName(name);
        button->setPosition(where);
        button->releaseEvent += UIBase::UIEvent::fromMethod(&spokenAdvert, pressed);
        orthographicRoot->addChild(button);
        return blinker(button, 1, true);
    };
    if ((board.recordButton = sceneButton(tablet ? "poster/record" : "poster/recordsm", false)))
        board.recordBlinker =
            place(board.recordButton, PosterAdvert::kRecordName,
                  at(wx + (tablet ? 430 : 140), wy + (tablet ? 6 : 12), 1.0), &PosterAdvert::recordButtonCallback);
    const Vector3<tFixed> playAt = at(wx + (tablet ? 430 : 175), wy + (tablet ? 66 : 12), 1.0);
    if ((board.playButton = sceneButton(tablet ? "poster/play" : "poster/playsm", false)))
        board.playBlinker = place(board.playButton, PosterAdvert::kPlayName, playAt, &PosterAdvert::playButtonCallback);
    const std::string locked = tablet ? "poster/play_locked.png" : "poster/playsm_locked.png";
    SpritePtr lockedUp = sceneSprite(locked), lockedDown = sceneSprite(locked);
    if (lockedUp && lockedDown)
    {
        board.playLockedButton.reset(new Button(lockedUp, lockedDown, SpritePtr()));
        board.playLockedButton->setPosition(playAt.x, playAt.y, tFixed(1.01));
        // The locked button covers the play button at the same place, 0.01 higher, for as long as
        // nothing is recorded. It reports to the same handler, which therefore also hears presses
        // made before a recording exists.
        board.playLockedButton->releaseEvent +=
            UIBase::UIEvent::fromMethod(&spokenAdvert, &PosterAdvert::playButtonCallback);
        orthographicRoot->addChild(board.playLockedButton);
        show(board.playLockedButton, !recorded);
    }
}

// Builds a panel whose child 0 is the frame, child 1 the highlight that processTouchEvent lights,
// and whose further children are the people. Those are returned hidden in silhouettes, and the
// caller decides when they appear: loadHTP at once, the real board at the first lift of a poster.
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
        // People stand 8 apart, starting from 9: a value of 3 shifts them by 9, 17 and 25.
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

void PosterGameState::loadAnimations()
{
    for (const PosterScene::TownCharacter& town : PosterScene::townCharacters())
    {
        // A character the map lacks is left out (reported once); its moves skip it.
        CharacterControllerPtr controller;
        CharacterPtr character = startedCharacter(town.name, town.idle, controller);
        if (!character)
            continue;
        character->setPosition(at(town.x, 0, 5));
        board.mapNode->addChild(character);
        // Just these two controllers are kept for later use. If the map lacks the character, its
        // controller stays unset.
        if (std::string(town.name) == "telescope")
            board.telescopeController = controller;
        else if (std::string(town.name) == "elephant")
            board.elephantController = controller;
    }
}

void PosterGameState::loadPosters()
{
    const std::string name = map.folder + "/" + PosterScene::rankName(rank) + "_poster.png";
    // Piece i is stored at posters[i] and carries i as its info index; dropCallback uses that to
    // find the shared pointer again.
    for (int i = 0; i < askedPosters; ++i)
    {
        DragUIPtr piece = createPiece(name, i);
        board.posters.push_back(piece);
        board.mapNode->addChild(piece);
    }
    if (SpritePtr circle = mapSprite("map_circle.png"))
    {
        circle->movePosition(at(0, 0, -1));
        board.mapNode->addChild(circle);
    }
    if (SpritePtr lit = mapSprite("map_circle_hi.png"))
    {
        // The lit circle lies just under the plain one and above the background; the posters of
        // the pile start at z 0, over both.
        lit->movePosition(at(0, 0, -1.1));
        show(lit, false);
        board.mapNode->addChild(lit);
        board.stackCircleBlink = blinker(lit, 2, true);
    }
}

void PosterGameState::loadScoreButton()
{
    // At the map's lower right, clear of the spots and of the count-up, wherever the
    // title's check picture lies in its own layout.
    Vector3<tFixed> place = at(double(handheldOffsetX) + 375, double(handheldOffsetY) + 36, 1.0);
    if ((board.checkButton = sceneButton("shared/check", true)))
    {
        // The picture has an offset of its own inside the button, so that offset is taken off to
        // land the picture, not the button's origin, on the wanted place. With an offset of (10,
        // 6), 375 and 36 become 365 and 30, before the handheld offset.
        const Vector3<tFixed> own = board.checkButton->releasedGeo->localTransform.getTranslation();
        place = Vector3<tFixed>(place.x - own.x, place.y - own.y, place.z);
        board.checkButton->setPosition(place);
        board.checkButton->releaseEvent += UIBase::UIEvent::fromMethod(this, &PosterGameState::checkCallback);
        show(board.checkButton, false);
        orthographicRoot->addChild(board.checkButton);
        board.checkBlink = blinker(board.checkButton->highlightGeo, 2, true);
    }
    if ((board.checkOffButton = sceneButton("shared/checkoff", false)))
    {
        // Uses the place as corrected for the check button, so the two buttons coincide; this is
        // why the check button is made first.
        board.checkOffButton->setPosition(place);
        board.checkOffButton->releaseEvent += UIBase::UIEvent::fromMethod(this, &PosterGameState::checkOffCallback);
        orthographicRoot->addChild(board.checkOffButton);
    }
}

// The pile.

DragUIPtr PosterGameState::createPiece(const std::string& name, int index)
{
    // Makes pieces for both the real pile and the demonstration's. Presses go to pieceCallback
    // from the start, while the drop handler is hooked up at each lift. The mover stays idle until
    // it is given a destination and played.
    PosterPiecePtr piece(new PosterPiece(sceneSprite(name), sceneSprite(name), index));
    piece->pressEvent += UIBase::UIEvent::fromMethod(this, &PosterGameState::pieceCallback);
    piece->centerOnPress = false;
    MoveControllerPtr mover(new MoveController());
    mover->speed = FlightPace;
    mover->endSpeed = FlightEndPace;
    piece->addController(mover);
    return piece;
}

// Needs the pieces from loadPosters. They go on in index order, so the last one made is the first
// on offer.
void PosterGameState::initStack()
{
    for (const DragUIPtr& piece : board.posters)
        addToStack(piece);
    refreshStack();
}

void PosterGameState::addToStack(const DragUIPtr& piece)
{
    const PosterInfo* info = PosterPiece::infoOf(piece.get());
    if (!info)
        return;
    // A poster already in the pile is not added again, or one piece would fill two slots.
    for (const DragUIPtr& resting : board.stack)
        if (PosterPiece::infoOf(resting.get())->index == info->index)
            return;
    board.stack.push_back(piece);
}

// Brings the pile in line with its order after a change: position, height, who can be dragged and
// who carries the top's name. Slot 1, for instance, is centred at (103, 51) at z 0.5.
void PosterGameState::refreshStack()
{
    std::vector<DragUIPtr>& stack = board.stack;
    for (std::size_t i = 0; i < stack.size(); ++i)
    {
        const PosterInfo* info = PosterPiece::infoOf(stack[i].get());
        // A poster in flight is moved by its mover; placing it here would make it jump to the
        // pile. arriveCallback refreshes again once it lands.
        if (!info->travelling)
        {
            const Vector2<tFixed> centre = pileCentre(int(i));
            stack[i]->setPosition(centre.x - info->halfWidth, centre.y - info->halfHeight, tFixed(0.5 * double(i)));
        }
        // Only the top of the pile takes a finger; the posters under it wait their turn.
        setDraggable(stack[i], false);
        stack[i]->active = false;
        stack[i]->setName(std::string());
    }
    // While the top poster is still flying back, nothing in the pile can be dragged.
    if (!stack.empty() && !PosterPiece::infoOf(stack.back().get())->travelling)
    {
        setDraggable(stack.back(), true);
        stack.back()->active = true;
        stack.back()->setName("poster_top");
    }
}

// Changes the occupied flag, the poster picture and the rank icon together so that they cannot
// disagree. The index is used unchecked; callers rule out -1 first.
void PosterGameState::takeSpot(int spot, bool taken)
{
    board.spotOccupied[std::size_t(spot)] = taken;
    show(board.spotPosterImages[std::size_t(spot)], taken);
    showRankIcon(spot, taken);
}

// The strict comparison keeps the lower index among equals: with values {2, 3, 3} and everything
// free it gives 1, and once spot 1 is taken, 2. With no free spot it gives -1.
int PosterGameState::bestFreeSpot() const
{
    const auto seenBy = [this](std::size_t spot)
    { return spot < board.spotValues.size() ? board.spotValues[spot] : 0; };
    int best = -1;
    for (std::size_t i = 0; i < board.spotOccupied.size(); ++i)
        if (!board.spotOccupied[i] && (best == -1 || seenBy(i) > seenBy(std::size_t(best))))
            best = int(i);
    return best;
}

void PosterGameState::tellTopReady()
{
    // Reports once for each top poster; pieceCallback clears topTold when a poster is lifted. A
    // top still in flight is not active, so the note waits until it has landed.
    if (topTold || board.stack.empty() || !board.stack.back()->active)
        return;
    topTold = true;
    // Scripts read where the poster may go from here, as they read the other games' questions.
    CLogFile::Instance()->Append(LogData::Sarvo::CDebugInfo(std::uint16_t(bestFreeSpot()), kReadyNote));
}

void PosterGameState::clearAnswers()
{
    for (const DragUIPtr& piece : board.posters)
    {
        // Movers are stopped and handlers cleared before the pieces are let go, so that no late
        // arrival or release calls back into a cleared board.
        if (const MoveControllerPtr mover = moverOf(*piece))
        {
            mover->stop();
            mover->arrivalEvent.clear();
        }
        piece->pressEvent.clear();
        piece->releaseEvent.clear();
        endFlight(*PosterPiece::infoOf(piece.get()));
        if (board.mapNode)
            board.mapNode->removeChild(piece);
    }
    board.posters.clear();
    board.stack.clear();
}

// Centres the piece on the point and keeps its height, which the caller sets separately.
void PosterGameState::setPieceToPoint(UIBase* piece, Vector2<tFixed> point)
{
    const PosterInfo* info = PosterPiece::infoOf(piece);
    const Vector3<tFixed> where = piece->localTransform.getTranslation();
    piece->setPosition(point.x - info->halfWidth, point.y - info->halfHeight, where.z);
}

// Prepares a flight without starting it: the piece gets a target node and is marked as travelling,
// and startFlights sets it moving later. An earlier flight is ended first so that its target does
// not stay in the scene.
void PosterGameState::sendPieceToPoint(UIBase* piece, Vector2<tFixed> point)
{
    PosterInfo* info = PosterPiece::infoOf(piece);
    endFlight(*info);
    info->travelTarget.reset(new Node());
    // The target has the same height as the held piece, so the flight stays level above the board.
    info->travelTarget->setPosition(point.x - info->halfWidth, point.y - info->halfHeight, HeldZ);
    board.mapNode->addChild(info->travelTarget);
    const MoveControllerPtr mover = moverOf(*piece);
    mover->stop();
    mover->arrivalEvent.clear();
    mover->arrivalEvent += ArrivalEvent::fromMethod(this, &PosterGameState::arriveCallback);
    info->travelling = true;
    // Keeps the poster from being caught in mid-air; refreshStack makes it draggable again if it
    // lands on top.
    static_cast<DragUI*>(piece)->draggable = false;
    setDepth(*piece, HeldZ);
}

void PosterGameState::startFlights()
{
    for (const DragUIPtr& piece : board.posters)
    {
        PosterInfo* info = PosterPiece::infoOf(piece.get());
        if (!info || !info->travelling || !info->travelTarget)
            continue;
        // The heading is taken from world positions: wait until the scene has placed the
        // target (whatever x that gives).
        const MoveControllerPtr mover = moverOf(*piece);
        // Pieces already under way are passed over, so calling this repeatedly does not restart
        // them. One whose target is not placed yet stays marked as travelling and is tried again
        // at the next call.
        if (!mover || mover->isPlaying() || !info->travelTarget->isTransformCurrent())
            continue;
        mover->setDestination(info->travelTarget);
        mover->play();
    }
}

void PosterGameState::arriveCallback(boost::shared_ptr<Object> object)
{
    if (!object || !object->isDerived(DragUI::RuntimeType))
        return;
    PosterInfo* info = PosterPiece::infoOf(static_cast<UIBase*>(static_cast<DragUI*>(object.get())));
    if (!info)
        return;
    // The flight must end before the refresh, because refreshStack leaves travelling posters where
    // they are and would not free this one.
    endFlight(*info);
    refreshStack();
}

// Can also be called for a poster that is not flying, as clearAnswers does. It drops the target
// and the mark but does not stop the mover.
void PosterGameState::endFlight(PosterInfo& info)
{
    if (board.mapNode && info.travelTarget)
        board.mapNode->removeChild(info.travelTarget);
    info.travelTarget.reset();
    info.travelling = false;
}

// Finds the nearest spot first and tests its distance afterwards, giving -1 if it is not strictly
// within reach or there are no spots. Occupied spots count too, so a drop nearest to a taken one
// does not slip to a free neighbour.
int PosterGameState::nearestSpot(float x, float y, float reach) const
{
    int best = -1;
    float bestDistance = 0.0f;
    for (std::size_t i = 0; i < board.spotPositions.size(); ++i)
    {
        const float dx = x - float(board.spotPositions[i].x);
        const float dy = y - float(board.spotPositions[i].y);
        const float distance = std::sqrt(dx * dx + dy * dy);
        if (best == -1 || distance < bestDistance)
        {
            best = int(i);
            bestDistance = distance;
        }
    }
    return best != -1 && bestDistance < reach ? best : -1;
}

// Drags and drops.

void PosterGameState::pieceCallback(UIEventArgs const& args)
{
    // Lifts a poster off a spot or off the pile. Posters in flight, those lower in the pile and
    // the demonstration's are turned away by the draggable test.
    const DragUIPtr piece = boost::dynamic_pointer_cast<DragUI>(args.sender->getSharedPointer());
    PosterInfo* info = PosterPiece::infoOf(args.sender);
    if (!piece || !info || !piece->draggable)
        return;
    dragging = true;
    // Cleared before it is hooked up, so that repeated presses do not add a second drop handler.
    piece->releaseEvent.clear();
    piece->releaseEvent += UIBase::UIEvent::fromMethod(this, &PosterGameState::dropCallback);
    for (const std::vector<SpritePtr>& silhouettes : board.spotHudSilhouettes)
        for (const SpritePtr& person : silhouettes)
            show(person, true);
    topTold = false;
    // A spot other than -1 means the poster hung on the wall. info->spot itself keeps its value
    // until the drop, which replaces or clears it.
    if (info->spot != -1)
    {
        takeSpot(info->spot, false);
        audioPlayer->playSfx(kRemovedSound, nullptr, kEffectVolume, false);
    }
    else
    {
        // The lifted poster has to be the last in the stack, which holds because refreshStack lets
        // just that one be dragged.
        if (!board.stack.empty())
            board.stack.pop_back();
        // Off the pile it is the top no more; the next one takes the name as the pile settles.
        piece->setName(std::string());
        audioPlayer->playSfx(LiftedSound, nullptr, kEffectVolume, false);
    }
    setDepth(*piece, HeldZ);
    showCheck(false);
    idleHint.restart();
}

// Settles a drop: a free spot within reach takes the poster, otherwise it flies back to the pile.
// Either way the pile is refreshed, and the check button appears once the pile is empty.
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
    // The reach is half the poster's diagonal: half sizes of 30 and 40 give 50.
    const float reach = std::sqrt(w * w + h * h);
    std::cout << "Width/Height of dropped piece = (" << w << "," << h << ")" << std::endl;
    const Vector3<tFixed> where = piece->localTransform.getTranslation();
    // The piece's position is its corner, so the half sizes are added to compare its centre with
    // the spots.
    const int s = nearestSpot(float(where.x) + w, float(where.y) + h, reach);
    if (s != -1 && !board.spotOccupied[std::size_t(s)])
    {
        setPieceToPoint(piece.get(), board.spotPositions[std::size_t(s)]);
        setDepth(*piece, kPlacedZ);
        takeSpot(s, true);
        info->spot = s;
        // Right on a spot as good as the last of the best the posters could take.
        const std::vector<int> ranking = PosterScores::tally(board.spotValues, {}).ranking;
        // With values {3, 1, 2} and two posters the ranking is {0, 2, 1}; last is 1 and points at
        // spot 2 with value 2. Spots 0 and 2 are then right and spot 1 is not. Comparing values,
        // not places, lets equal spots count alike. There must be at least one poster and one
        // ranked spot, or the subtraction wraps.
        const std::size_t last = std::size_t(std::min(askedPosters, int(ranking.size()))) - 1;
        kit.events.answerJudged({board.spotValues[std::size_t(s)] >= board.spotValues[std::size_t(ranking[last])], s});
        std::vector<std::string> lines = {kPlacedSound, QuarterSecond};
        if (board.stack.empty())
        {
            lines.push_back(kAllPlacedLine);
            play(board.checkBlink);
            CLogFile::Instance()->Append(
                LogData::Sarvo::CDebugInfo(std::uint16_t(board.posters.size()), kAllPlacedNote));
        }
        else
            lines.push_back(place_more[std::rand() % 4]);
        kit.say(lines, AudioEvent::fromMethod(this, &PosterGameState::idleHintAudioCallback));
        idleHintCount = 1;
    }
    else
    {
        if (info->spot != -1)
            takeSpot(info->spot, false);
        info->spot = -1;
        // Read before addToStack, the stack's size is the slot the poster is about to get: with
        // two posters resting it flies to slot 2. Being marked as travelling here, it is also left
        // alone by the refresh below.
        sendPieceToPoint(piece.get(), pileCentre(int(board.stack.size())));
        addToStack(board.posters[std::size_t(info->index)]);
        audioPlayer->playSfx(kDroppedBackSound, nullptr, kEffectVolume, false);
    }
    refreshStack();
    if (board.stack.empty())
        showCheck(true);
    kit.steps.go(Placing);
    idleHint.restart();
}

void PosterGameState::dropHeldPoster()
{
    uiManager.dropTouched();
    unlightSpots();
}

// Puts each spot back to its settled look: the poster picture stays only where the spot is
// occupied, and child 1, the highlight, goes dark on both panel and mark.
void PosterGameState::unlightSpots()
{
    for (std::size_t i = 0; i < board.spotPositions.size(); ++i)
    {
        show(board.spotPosterImages[i], board.spotOccupied[i]);
        show(childOf(board.spotHuds[i], 1), false);
        show(childOf(board.spotNodes[i], 1), false);
    }
}

// The spot under a dragged poster lights up.
void PosterGameState::processTouchEvent(Tovarin::Quenta::tTouchData const& touch)
{
    VozidevUdevGameState::processTouchEvent(touch);
    // Everything is darkened before one spot is lit, so a spot goes dark again once the finger has
    // moved away from it.
    unlightSpots();
    if (!dragging || board.posters.empty())
        return;
    const int height = Application::isHalvix() ? 272 : 240;
    const float x = float(touch.x) - float(handheldOffsetX);
    // Touches count down from the top of the screen and the scene counts up: on a height of 240, a
    // touch at 100 becomes 140 before the handheld offset is taken off.
    const float y = float(height - touch.y) - float(handheldOffsetY);
    // The posters share one picture, so the first one's size serves for whichever is being
    // dragged.
    const PosterInfo* first = PosterPiece::infoOf(board.posters[0].get());
    const float w = float(first->halfWidth), h = float(first->halfHeight);
    const int s = nearestSpot(x, y, std::sqrt(w * w + h * h));
    if (s == -1)
        return;
    // Previews the drop by showing the spot's poster picture; the next touch event hides it again
    // unless the spot has been taken.
    show(board.spotPosterImages[std::size_t(s)], true);
    show(childOf(board.spotHuds[std::size_t(s)], 1), true);
    show(childOf(board.spotNodes[std::size_t(s)], 1), true);
}

} // namespace Vandrel
