#pragma once
// PosterBoard is what the poster game builds as it loads and plays on: the map with its
// spots (their centres, the values drawn for them, which hold a poster, and each spot's
// wall poster, mark, panel of silhouettes and blinker), the posters with the pile they
// wait in, the how-to-play's own pile, panels and waypoints, the check, the advert's
// buttons, the count-up's large panel and the upgrade window. The game state owns one and
// keeps it to itself (tests read its parts through the game's read-only accessors); its
// exit lets the whole board go at once, since the scene tree goes with the state's roots.
//
// Positions are the 480 x 272 map's, local to `mapNode`. Built on the loader thread, used
// on the frame thread.

#include "Vandrel/Framework/BlinkController.h"
#include "Vandrel/Framework/CharacterController.h"
#include "Vandrel/Framework/MoveController.h"
#include "Vandrel/Mathematics/Vector2.h"
#include "Vandrel/SceneGraph/Node.h"
#include "Vandrel/SceneGraph/Sprite.h"
#include "Vandrel/SceneGraph/Text.h"
#include "Vandrel/UI/Button.h"
#include "Vandrel/UI/DragUI.h"
#include "Vandrel/UI/RadioboxContainer.h"

#include <vector>

namespace Vandrel
{

struct PosterBoard
{
    NodePtr mapNode;
    CharacterControllerPtr elephantController;
    CharacterControllerPtr telescopeController;

    // The map's spots, spot by spot.
    std::vector<Vector2<tFixed>> spotPositions;
    std::vector<int> spotValues; // 0 to 6: how many people see a poster there
    std::vector<bool> spotOccupied;
    std::vector<SpritePtr> spotPosterImages; // the poster on the wall
    std::vector<NodePtr> spotNodes;          // the mark: 0 dotted, 1 lit, 2 the rank icon
    std::vector<NodePtr> spotHuds;           // the panel: 0 the panel, 1 lit, then silhouettes
    std::vector<std::vector<SpritePtr>> spotHudSilhouettes;
    std::vector<BlinkControllerPtr> spotHudBlinkers;

    // The posters and the pile.
    std::vector<DragUIPtr> posters; // by index
    std::vector<DragUIPtr> stack;   // bottom first
    BlinkControllerPtr stackCircleBlink;

    // The how-to-play's own pile, panels and waypoints.
    std::vector<int> demoSpotValues;
    std::vector<int> demoSpots; // the best demonstration spot, then the second best
    std::vector<DragUIPtr> demoPieces;
    std::vector<NodePtr> demoHuds;
    MoveControllerPtr demoPieceMover;
    BlinkControllerPtr demoHudBlinker;
    // Where the stylus goes: the top demonstration poster, the best spot, the second best.
    std::vector<NodePtr> stylusWaypoints;
    // Where the demonstration poster goes, centred on the best and the second-best spot.
    std::vector<NodePtr> demoPieceWaypoints;

    // The check, the advert's buttons and the count-up.
    ButtonPtr checkButton;
    ButtonPtr checkOffButton;
    BlinkControllerPtr checkBlink;
    BlinkControllerPtr checkOffBlinker;
    ButtonPtr recordButton;
    ButtonPtr playButton;
    ButtonPtr playLockedButton;
    BlinkControllerPtr recordBlinker;
    BlinkControllerPtr playBlinker;
    std::vector<BlinkControllerPtr> bestSpotBlinks;
    SpritePtr largeHud;
    std::vector<SpritePtr> largeSilhouettes;

    // The upgrade window.
    NodePtr upgradeWindow;
    RadioboxContainerPtr upgradeChoices;
    std::vector<RadioboxPtr> upgradeBoxes;
    std::vector<NodePtr> upgradeHints; // each upgrade's lit card, over its own
    NodePtr upgradeCheckMark;          // the check, lit, as the demonstration points at it
    ButtonPtr starButton;
    TextPtr starCountText;
    BlinkControllerPtr starCountBlink;
};

} // namespace Vandrel
