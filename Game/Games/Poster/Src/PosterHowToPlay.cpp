// The poster game's how-to-play: its scene (the stylus, a demonstration pile and panels
// of its own, the waypoints) and its steps, a row each on the screen kit's
// demonstration.

#include "Vandrel/Poster/PosterGameState.h"

#include "PosterSceneTools.h"

#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Poster/PosterScene.h"
#include "Vandrel/Poster/PosterScores.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

namespace Vandrel
{

using namespace PosterSceneTools;

const char* const PosterGameState::kFirstRoundLine = "KVB_ZOZ_0199.ogg";
// Entry i is the line of step i + 1, so the sixth is spoken only where there is a microphone.
const char* const PosterGameState::howToPlayLine[6] = {"VRU_BN_0046.ogg", "KVB_BN_0234.ogg", "KVB_BN_0235.ogg",
                                                       "KVB_BN_0236.ogg", "KVB_BN_0237.ogg", "KVB_BN_0413.ogg"};

namespace
{

// The demonstration poster's pace, pixels a second.
const float DemoPace = 80.0f;
const float DemoEndPace = 50.0f;
// The stylus's rest place, in the screen's root.
const double StylusRestX = 100, StylusRestY = 100, StylusRestZ = -0.5;
// Moves the stylus picture so that its tip lands where the stylus node goes.
const double StylusTipX = 28, StylusTipY = 22, StylusTipZ = 2;
// A poster lifted over everything as it is carried, and put down under the map, where
// its spot's icon shows instead.
const double LiftZ = 20;

} // namespace

// Gives the indices of the two highest values, best first: {1, 3, 2} gives {1, 2}. Fewer than two
// values give an empty list, so code that reads the result checks its size first.
std::vector<int> PosterGameState::bestTwo(const std::vector<int>& values)
{
    if (values.size() < 2)
        return {};
    // The tally's ranking orders equals by their place, as the demonstration does.
    std::vector<int> ranking = PosterScores::tally(values, {}).ranking;
    ranking.resize(2);
    return ranking;
}

// Builds the demonstration beside the real board and leaves its panels and posters hidden until
// step 1 shows them. It reads the map, rank and poster count that loadData chose, as well as
// spotPositions, mapNode and checkOffButton, so those must be ready first.
void PosterGameState::loadHTP()
{
    board.demoSpotValues = PosterScores::spotValues(player->playingSubchapter, board.spotPositions.size());
    board.demoSpots = bestTwo(board.demoSpotValues);
    stylus.build(sceneSprite("shared/stylus.png"), at(StylusTipX, StylusTipY, StylusTipZ),
                 at(StylusRestX, StylusRestY, StylusRestZ), orthographicRoot);

    for (std::size_t i = 0; i < map.spots.size(); ++i)
    {
        std::vector<SpritePtr> people;
        NodePtr panel = spotPanel(map.spots[i], i < board.demoSpotValues.size() ? board.demoSpotValues[i] : 0, people);
        // spotPanel hands its people back hidden. They are shown here because from now on the
        // panel is shown and hidden as a whole.
        for (const SpritePtr& person : people)
            show(person, true);
        show(panel, false);
        board.mapNode->addChild(panel);
        // One panel per spot, in map order, so an index from demoSpots also finds the spot's
        // panel.
        board.demoHuds.push_back(panel);
    }
    if (board.demoSpots.size() == 2)
        board.demoHudBlinker = blinker(board.demoHuds[std::size_t(board.demoSpots[0])], 1, true);

    const std::string name = map.folder + "/" + PosterScene::rankName(rank) + "_poster.png";
    const double wx = double(handheldOffsetX), wy = double(handheldOffsetY);
    for (int k = 0; k < askedPosters; ++k)
    {
        DragUIPtr piece = createPiece(name, k);
        board.demoPieces.push_back(piece);
        putOnDemoPile(std::size_t(k));
        // createPiece hooks the piece to pieceCallback, which ignores a piece that is not
        // draggable; this keeps a finger from taking the demonstration's posters.
        setDraggable(piece, false);
        piece->active = false;
        show(piece, false);
        orthographicRoot->addChild(piece);
    }
    // The last piece is the top of the pile and the one that travels, so it alone gets the slower
    // pace in place of the flight pace set by createPiece.
    if (!board.demoPieces.empty())
        if ((board.demoPieceMover = moverOf(*board.demoPieces.back())))
        {
            board.demoPieceMover->speed = DemoPace;
            board.demoPieceMover->endSpeed = DemoEndPace;
        }
    board.checkOffBlinker = blinker(board.checkOffButton, 1, true);

    // The stylus points at the top poster's middle and at the spots; the poster it carries
    // is centred on them.
    const auto waypoint = [this](double x, double y)
    {
        NodePtr node(new Node());
        node->setPosition(at(x, y, 0));
        orthographicRoot->addChild(node);
        return node;
    };
    // With no poster there is no size to measure below; the waypoint lists stay empty and
    // howToPlaySteps leaves the stylus out.
    if (board.demoPieces.empty())
        return;
    const PosterInfo* info = PosterPiece::infoOf(board.demoPieces.back().get());
    const double halfWidth = double(info->halfWidth), halfHeight = double(info->halfHeight);
    // Slots count from 0: with three posters the top one is slot 2, centred at (103, 56).
    const Vector2<tFixed> top = pileCentre(askedPosters - 1);
    board.stylusWaypoints.push_back(waypoint(wx + double(top.x), wy + double(top.y)));
    // stylusWaypoints ends up as pile, best spot, second-best spot, and demoPieceWaypoints as
    // best, second-best; the step handlers rely on these fixed indices. A piece is positioned by
    // its corner, hence the half sizes taken off.
    for (int spot : board.demoSpots)
    {
        const PosterSpot& place = map.spots[std::size_t(spot)];
        board.stylusWaypoints.push_back(waypoint(wx + place.x, wy + place.y));
        board.demoPieceWaypoints.push_back(waypoint(wx + place.x - halfWidth, wy + place.y - halfHeight));
    }
}

void PosterGameState::howToPlayAudioCallback()
{
    step = 0;
    demonstration.start(*audioPlayer, howToPlaySteps());
    idleHint.restart();
}

std::vector<DemonstrationStep> PosterGameState::howToPlaySteps()
{
    // Without a microphone there is no recording to offer: step 6 is left out.
    std::vector<DemonstrationStep> steps(Application::hasMicrophone() ? 6 : 5);
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        steps[i].line = {howToPlayLine[i]};
        steps[i].started += DemonstrationStep::Move::fromMethod(this, &PosterGameState::howToPlayStepStarts);
    }
    DemonstrationStep& first = steps[0];
    // Step 1 swaps the real board's panels, pictures, posters and check button for the
    // demonstration's own.
    first.shows.assign(board.demoHuds.begin(), board.demoHuds.end());
    first.shows.insert(first.shows.end(), board.demoPieces.begin(), board.demoPieces.end());
    first.shows.push_back(board.checkOffButton);
    first.hides.assign(board.spotPosterImages.begin(), board.spotPosterImages.end());
    first.hides.insert(first.hides.end(), board.spotHuds.begin(), board.spotHuds.end());
    first.hides.insert(first.hides.end(), board.posters.begin(), board.posters.end());
    first.hides.push_back(board.checkButton);
    // Three waypoints mean the pile and both spots. With fewer, the steps still speak, show and
    // hide, but the stylus gets no places to go.
    if (board.demoSpots.size() == 2 && board.stylusWaypoints.size() == 3)
    {
        // The top poster is taken to the second-best spot, and later on to the best.
        first.stylus = board.stylusWaypoints[0];
        first.tapped += StylusGuide::ArrivalEvent::fromMethod(this, &PosterGameState::stylusArrivePoster1);
        steps[3].shows.push_back(board.demoHuds[std::size_t(board.demoSpots[0])]);
        steps[3].stylus = board.stylusWaypoints[1];
        steps[3].tapped += StylusGuide::ArrivalEvent::fromMethod(this, &PosterGameState::stylusArrivePoster3);
    }
    return steps;
}

// Steps count from 1 here, so case 4 belongs to steps[3]. A blinker started in one step is stopped
// in a later one: the pile's circle runs from step 1 to step 3, the best spot's panel from 3 to 4.
void PosterGameState::howToPlayStepStarts(Demonstration& running)
{
    step = int(running.step());
    switch (step)
    {
    case 1:
        kit.steps.go(HowToPlay);
        stylus.hide();
        // The demonstration shows its rank icons on the real spots' marks, so they are cleared
        // before it begins.
        for (int spot = 0; spot < int(board.spotNodes.size()); ++spot)
            showRankIcon(spot, false);
        play(board.stackCircleBlink);
        break;
    case 3:
        stop(board.stackCircleBlink);
        play(board.demoHudBlinker);
        break;
    case 4:
        stop(board.demoHudBlinker);
        if (board.demoSpots.size() == 2)
            showRankIcon(board.demoSpots[1], false);
        // Raises the poster by the amount stylusArrivePoster2 lowered it, before it flies from the
        // second-best spot to the best.
        liftDemoPiece(LiftZ);
        if (board.demoPieceMover && !board.demoPieceWaypoints.empty())
        {
            board.demoPieceMover->setDestination(board.demoPieceWaypoints[0]);
            board.demoPieceMover->play();
        }
        break;
    case 5: play(board.checkOffBlinker); break;
    case 6:
        stop(board.checkOffBlinker);
        play(board.recordBlinker);
        break;
    default: break;
    }
    idleHint.restart();
}

// Once the stylus is at the pile, it and the top poster set off together for the second-best spot.
// Three stylus waypoints also guarantee demoPieceWaypoints[1], since loadHTP fills the spot
// entries of both lists in one loop.
void PosterGameState::stylusArrivePoster1(boost::shared_ptr<Object>)
{
    if (!demonstration.isRunning() || board.stylusWaypoints.size() < 3)
        return;
    stylus.glideTo(board.stylusWaypoints[2], ArrivalEvent::fromMethod(this, &PosterGameState::stylusArrivePoster2));
    if (board.demoPieceMover)
    {
        board.demoPieceMover->setDestination(board.demoPieceWaypoints[1]);
        board.demoPieceMover->play();
    }
}

void PosterGameState::stylusArrivePoster2(boost::shared_ptr<Object>)
{
    if (!demonstration.isRunning() || board.demoSpots.size() < 2)
        return;
    // The spot's icon takes over from the carried poster, which goes under the map until step 4
    // lifts it again.
    showRankIcon(board.demoSpots[1], true);
    liftDemoPiece(-LiftZ);
}

void PosterGameState::stylusArrivePoster3(boost::shared_ptr<Object>)
{
    if (board.demoSpots.empty())
        return;
    showRankIcon(board.demoSpots[0], true);
    liftDemoPiece(-LiftZ);
}

void PosterGameState::demonstrationEnded(Demonstration&)
{
    // One demonstration serves both the how-to-play and the upgrade; the phase tells whose ending
    // this is.
    if (phase() >= UpgradeIntro)
        upgradeEnded();
    else
        howToPlayEnded();
}

void PosterGameState::howToPlayEnded()
{
    // One past the last possible step, 6.
    step = 7;
    if (!hintUsed)
    {
        // The first, automatic how-to-play goes on to the question and frees the pile.
        kit.sayThen({HalfSecond}, [this] { questionPromptAudioCallback(); });
        player->setTutorialPlayed(kHowToPlayPlayed, true);
        // Frees just the top poster, the same rule that refreshStack keeps.
        if (!board.stack.empty())
        {
            setDraggable(board.stack.back(), true);
            board.stack.back()->active = true;
        }
    }
    stopHint();
}

void PosterGameState::showRankIcon(int spot, bool shown)
{
    // Child 2 of a spot's mark is its rank icon, by the order in which loadGraphics adds them. An
    // index outside the board is ignored.
    if (spot >= 0 && std::size_t(spot) < board.spotNodes.size())
        show(childOf(board.spotNodes[std::size_t(spot)], 2), shown);
}

// The change is relative to the present height, so a raise and a lowering have to come in pairs.
void PosterGameState::liftDemoPiece(double dz)
{
    if (board.demoPieces.empty())
        return;
    const Vector3<tFixed> where = board.demoPieces.back()->localTransform.getTranslation();
    board.demoPieces.back()->setPosition(where.x, where.y, where.z + tFixed(dz));
}

// Put away: the stylus, the demonstration's blinkers, pile and panels.
void PosterGameState::stopDemonstration()
{
    demonstration.stop();
    stop(board.demoHudBlinker);
    for (const NodePtr& panel : board.demoHuds)
        show(panel, false);
    if (board.demoPieceMover)
        board.demoPieceMover->stop();
    // putOnDemoPile sets an absolute position, so wherever and however high the top poster was
    // stopped, the next run starts from a whole pile.
    for (std::size_t i = 0; i < board.demoPieces.size(); ++i)
    {
        show(board.demoPieces[i], false);
        putOnDemoPile(i);
    }
    stop(board.checkOffBlinker);
}

// Demonstration pieces hang from the screen's root, not from the map node, so the handheld offset
// is added to the map coordinates. Slot 2 is centred at (103, 56) plus that offset, at z 1.0.
void PosterGameState::putOnDemoPile(std::size_t slot)
{
    const DragUIPtr& piece = board.demoPieces[slot];
    const PosterInfo* info = PosterPiece::infoOf(piece.get());
    if (!info)
        return;
    // Where the real pile's poster of that place lies.
    const Vector2<tFixed> centre = pileCentre(int(slot));
    piece->setPosition(handheldOffsetX + centre.x - info->halfWidth, handheldOffsetY + centre.y - info->halfHeight,
                       tFixed(0.5 * double(slot)));
}

} // namespace Vandrel
