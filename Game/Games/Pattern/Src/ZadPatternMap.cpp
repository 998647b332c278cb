/*
 * Builds the map of shapes and sets questions on it. build makes a piece, a target point and a
 * point node for each shape and shows the map filled; selectCA then opens some holes and moves
 * their pieces to the bar, and selectWA adds decoys beside them. One index means the same shape in
 * targetPoints, pointHeld, targetNodes and the front of allPieces, with decoys after those.
 * selectCA has to run before selectWA, which reads the active flags, the open holes and the used
 * bar slots it leaves behind. The shared state lives in zad.
 */
#include "Vandrel/Pattern/ZadPatternMap.h"

#include "Vandrel/Framework/BlinkController.h"
#include "Vandrel/Pattern/PatternPiece.h"
#include "Vandrel/Pattern/PatternZadGameState.h"
#include "Vandrel/Pattern/ZadPatternLevels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

namespace Vandrel
{

namespace
{

const char* const Looks[] = {"_Hole.png", "_Hole_Hi.png", ".png"};
const tFixed PointZ = tFixed(1);
// Half the side of a piece, and also the centre that turnImages turns the pictures about.
const tFixed PieceHalf = tFixed(30);

} // namespace

ZadPatternMap::ZadPatternMap(PatternZadGameState& game) : zad(game) {}

void ZadPatternMap::build(unsigned p)
{
    zad.targetPoints.clear();
    zad.pointHeld.clear();
    zad.design = std::int32_t(p);
    // A skipped build still leaves the design set and both point lists empty, so no old points
    // remain.
    if (zad.skipping())
        return;
    zad.addTitleScene(zad.gfxFolder);
    const NRX::Value pattern = zad.designData["pattern"][p];
    zad.designName = pattern["name"].asString();
    const std::string scene = zad.scenePrefix();
    zad.addTitleScene(scene);
    zad.readEdges();
    const NRX::Value shapes = pattern["CA_pieces"];
    for (unsigned k = 0; k < shapes.size(); ++k)
    {
        const std::string shape = shapes[k][2u].asString();
        // Entries 0 and 1 of a shape are offsets from the pattern's left and bottom: with
        // patternLeft at 100, an entry of 40 gives x = 140.
        zad.targetPoints.push_back(Vector2<tFixed>(zad.patternLeft + tFixed(shapes[k][0u].asInt()),
                                                   zad.patternBottom + tFixed(shapes[k][1u].asInt())));
        zad.pointHeld.push_back(false);
        // Passing the shape's index, not -1, is what sets isCA and ties the piece to its hole.
        DragUIPtr piece = createPiece(scene + "/" + shape + "_Piece", int(k));
        PatternGameState::infoOf(piece.get())->speech = zad.shapeSpeech(int(k));
        zad.allPieces.push_back(piece);
        zad.gameScene->addChild(piece);

        const NodePtr node = zad.addPointNode(scene + "/" + shape, Looks, BlinkController::EndShown, PointZ);
        // Scripts find an open hole by its index: only an open one shows.
        node->getChild(PatternGameState::HoleLook)->setName("hole_" + std::to_string(k));
        show(node, false);
    }
    // The whole map: every shape in its place, nothing to drag until a question opens holes.
    for (std::size_t k = 0; k < zad.targetPoints.size(); ++k)
    {
        // Needs allPieces to start with this map's shapes, since the shape index is used directly
        // to look up both the piece and its node.
        UIBase* piece = zad.allPieces[k].get();
        PieceInfo* info = PatternGameState::infoOf(piece);
        zad.setPieceToPoint(piece, zad.targetPoints[k], true);
        zad.pointHeld[k] = true;
        PatternPiece::setDraggable(piece, false);
        info->pattern_slot = int(k);
        info->active = false;
        // The piece itself is hidden because the node's filled look draws the shape while the hole
        // is closed.
        show(zad.allPieces[k], false);
        show(PatternGameState::lookOf(zad.targetNodes[k], PatternGameState::FilledLook), true);
    }
}

DragUIPtr ZadPatternMap::createPiece(const std::string& base, int index)
{
    SpritePtr released = zad.sceneSprite(base + ".png");
    SpritePtr pressed = zad.sceneSprite(base + "_Hi.png");
    PieceInfo* info = new PieceInfo("", index);
    info->halfWidth = PieceHalf;
    info->halfHeight = PieceHalf;
    if (released)
    {
        // The test's boxes are turned: x takes the height, y the width.
        info->extentX = released->height / 2;
        // A picture 40 wide and 20 high gives extentX 10 and extentY 20. Without a picture both
        // keep their starting values.
        info->extentY = released->width / 2;
    }
    // An empty node stands in for a missing picture, so the piece is still built with both of its
    // looks.
    PatternPiecePtr piece(new PatternPiece(released ? SpatialPtr(released) : SpatialPtr(new Node()),
                                           pressed ? SpatialPtr(pressed) : SpatialPtr(new Node()), info));
    // Scripts find a piece by its shape: "Square_0" fits hole 0, "Square_Decoy" none.
    std::string shape = base.substr(base.rfind('/') + 1);
    // Cuts the ending only where it closes the name: in "Square_0_Piece" it is found at 8, and 8 +
    // 6 is the full length 14, which leaves "Square_0". A decoy name without that ending stays
    // whole.
    if (const std::size_t suffix = shape.rfind("_Piece"); suffix != std::string::npos && suffix + 6 == shape.size())
        shape.erase(suffix);
    piece->setName("shape_" + shape);
    piece->pressEvent += UIBase::UIEvent::fromMethod<PatternGameState>(&zad, &PatternGameState::pieceCallback);
    piece->releaseEvent += UIBase::UIEvent::fromMethod<PatternGameState>(&zad, &PatternGameState::dropCallback);
    if (SpritePtr area = zad.sceneSprite(base + ".png"))
    {
        // Bounds do not turn with a picture: an unturned copy, never drawn, keeps the
        // piece's touch area on its centre at every turn.
        show(area, false);
        // Added after the two looks, so turnImages, which stops at child 1, leaves it unturned.
        piece->addChild(area);
    }
    piece->rollOffEvent += UIBase::UIEvent::fromMethod(&zad, &PatternZadGameState::rolloffCallback);
    piece->centerOnPress = false;
    PatternPiece::addFlightMover(*piece);
    zad.pieceInfos.push_back(info);
    return piece;
}

// Takes a quarter turn as an absolute angle, not one added to the current turn, so calling it
// twice with the same angle changes nothing. It leaves the record's rotation alone; callers set
// that themselves.
void ZadPatternMap::turnImages(UIBase* piece, int degrees)
{
    // Each picture turns about the piece's centre, where its own centre lies.
    for (int look = 0; look < 2 && look < piece->getChildQuantity(); ++look)
    {
        // The empty node used for a missing picture is no Sprite and is passed over.
        const SpritePtr sprite = boost::dynamic_pointer_cast<Sprite>(piece->getChild(look));
        if (!sprite)
            continue;
        const tFixed w = sprite->width / 2;
        const tFixed h = sprite->height / 2;
        const tFixed c = PieceHalf;
        // A picture turns about its own corner, so the corner has to move to keep the middle at c.
        // With w = 20, h = 10 and c = 30 it goes to (10, 20) at 0 degrees, (40, 10) at 90, (50,
        // 40) at 180 and (20, 50) at 270.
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

int ZadPatternMap::drawFreeSlot(int slots) const
{
    // Only finds a free slot; the caller must mark it in barSlotUsed, or the next draw could
    // return it again.
    return PatternGameState::drawUntil(slots, [this](int b) { return !zad.barSlotUsed[std::size_t(b)]; });
}

// Draws the question's shapes, redrawing the whole group while any two lie too close on the map,
// then opens their holes and puts their pieces on random bar slots. While drawing, the active flag
// marks the chosen shapes.
void ZadPatternMap::selectCA()
{
    zad.holesAsked.clear();
    const NRX::Value set = zad.designData["CA_sets"][unsigned(zad.level)][unsigned(zad.sublevel)];
    const int setSize = int(set.size());
    for (int attempt = 1;; ++attempt)
    {
        // Clears the last attempt's choice, and any decoys' flags with it, so that only newly
        // drawn shapes count below.
        for (const DragUIPtr& piece : zad.allPieces)
            PatternGameState::infoOf(piece.get())->active = false;
        for (unsigned k = 0; k < zad.questionCount; ++k)
        {
            for (;;)
            {
                // j is a position in the set, not a shape index. At level 3, sublevel 1, the first
                // three picks are position 0, then 1 or 2, then 3 or 4. At sublevel 2 the first
                // pick is 5 or 3, and the second follows from it: 3 brings 4, and 5 brings 6.
                int j = std::rand() % setSize;
                if (zad.level == 3 && zad.sublevel == 1 && k < 3)
                    j = k == 0 ? 0 : k == 1 ? std::rand() % 2 + 1 : std::rand() % 2 + 3;
                else if (zad.level == 3 && zad.sublevel == 2 && k == 0)
                    j = zad.last_selected_CA_idx = std::rand() % 2 == 0 ? 5 : 3;
                else if (zad.level == 3 && zad.sublevel == 2 && k == 1)
                    j = zad.last_selected_CA_idx == 3 ? 4 : 6;
                PieceInfo* info = PatternGameState::infoOf(zad.allPieces[unsigned(set[unsigned(j)].asInt())].get());
                // A shape already chosen is drawn again, so the set needs at least questionCount
                // different shapes for this loop to end.
                if (!info->active)
                {
                    info->active = true;
                    break;
                }
            }
        }
        bool conflicts = false;
        for (std::size_t i = 0; i < zad.allPieces.size() && !conflicts; ++i)
        {
            const PieceInfo* a = PatternGameState::infoOf(zad.allPieces[i].get());
            if (!a->active)
                continue;
            // Starting at i + 1 tests each pair once and never a shape against itself.
            for (std::size_t j = i + 1; j < zad.allPieces.size() && !conflicts; ++j)
            {
                const PieceInfo* b = PatternGameState::infoOf(zad.allPieces[j].get());
                if (!b->active)
                    continue;
                const float ax = float(zad.targetPoints[i].x), ay = float(zad.targetPoints[i].y);
                const float bx = float(zad.targetPoints[j].x), by = float(zad.targetPoints[j].y);
                const float aw = float(a->extentX), ah = float(a->extentY);
                const float bw = float(b->extentX), bh = float(b->extentY);
                auto inside = [](float v, float low, float high) { return v > low && v < high; };
                // Looks for a corner of one box strictly inside the other, both ways round, since
                // a small box within a large one shows up in one direction only.
                const bool bInA = (inside(bx - bw, ax - aw, ax + aw) || inside(bx + bw, ax - aw, ax + aw)) &&
                                  (inside(by - bh, ay - ah, ay + ah) || inside(by + bh, ay - ah, ay + ah));
                const bool aInB = (inside(ax - aw, bx - bw, bx + bw) || inside(ax + aw, bx - bw, bx + bw)) &&
                                  (inside(ay - ah, by - bh, by + bh) || inside(ay + ah, by - bh, by + bh));
                const float distance = std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by));
                // The distance catches what the corner tests miss. Two boxes with extents of 30,
                // level with each other and 50 apart, have corners only on each other's edges, but
                // 50 is less than 30 + 30, so they conflict.
                conflicts = bInA || aInB || distance < std::max(aw + bw, ah + bh);
            }
        }
        std::cout << "try #" << attempt << ": " << (conflicts ? "" : "no ") << "conflicts" << std::endl;
        // After 100 attempts the last draw is kept even if it has a conflict, so the loop always
        // ends.
        if (!conflicts || attempt >= 100)
            break;
    }
    for (std::size_t k = 0; k < zad.allPieces.size(); ++k)
    {
        PieceInfo* info = PatternGameState::infoOf(zad.allPieces[k].get());
        if (!info->active)
            continue;
        // The hole is open again: nothing is held there, its piece can be dragged, and the filled
        // look gives way to the hole look set below.
        zad.pointHeld[k] = false;
        PatternPiece::setDraggable(zad.allPieces[k].get(), true);
        show(PatternGameState::lookOf(zad.targetNodes[k], PatternGameState::FilledLook), false);
        zad.holesAsked.push_back(int(k));
    }
    const int slots = ZadPatternLevels::barSlots(zad.level, zad.sublevel);
    for (int k : zad.holesAsked)
    {
        // Each pick sees the slots taken by earlier pieces, because barSlotUsed is updated within
        // this same loop.
        const int b = drawFreeSlot(slots);
        PieceInfo* info = PatternGameState::infoOf(zad.allPieces[std::size_t(k)].get());
        zad.setPieceToPoint(zad.allPieces[std::size_t(k)].get(), zad.barPoint(b), false);
        // The piece has left its place on the map for the bar, so one slot is cleared as the other
        // is set.
        info->pattern_slot = -1;
        info->barSlot = b;
        zad.barSlotUsed[std::size_t(b)] = true;
        show(PatternGameState::lookOf(zad.targetNodes[std::size_t(k)], PatternGameState::HoleLook), true);
        if (zad.isRotationRound())
        {
            // Gives a random quarter turn: 0, 1, 2 and 3 become 0, 270, 180 and 90, as 3 * 270 =
            // 810 leaves 90. A piece may therefore start upright.
            info->rotation = (std::rand() % 4) * 270 % 360;
            turnImages(zad.allPieces[std::size_t(k)].get(), info->rotation);
        }
    }
}

// Gathers the names of possible decoys from the source set for this level, then draws the needed
// number without repeats and puts them on the bar slots selectCA left free.
void ZadPatternMap::selectWA()
{
    const NRX::Value shapes = zad.designData["pattern"][unsigned(zad.design)]["CA_pieces"];
    auto decoyOf = [&](int s) { return std::string(shapes[unsigned(s)][3u].asString()); };
    std::vector<std::string> pool;
    auto offer = [&](const std::string& name)
    {
        // Several shapes can share one decoy, so each name enters the pool once and no look-alike
        // is drawn twice.
        if (std::find(pool.begin(), pool.end(), name) == pool.end())
            pool.push_back(name);
    };
    const ZadPatternLevels::DecoySource source = ZadPatternLevels::decoySource(zad.level, zad.sublevel);
    if (source == ZadPatternLevels::FromWholeMap)
        for (unsigned s = 0; s < shapes.size(); ++s)
            offer(decoyOf(int(s)));
    else if (source == ZadPatternLevels::FromQuestion)
    {
        // Only the set's shapes that selectCA made active offer their decoys here.
        const NRX::Value set = zad.designData["CA_sets"][unsigned(zad.level)][unsigned(zad.sublevel)];
        for (unsigned i = 0; i < set.size(); ++i)
            if (PatternGameState::infoOf(zad.allPieces[unsigned(set[i].asInt())].get())->active)
                offer(decoyOf(set[i].asInt()));
    }
    else
    {
        const NRX::Value set = zad.designData["WA_sets"][unsigned(zad.level)][unsigned(zad.sublevel)];
        for (unsigned i = 0; i < set.size(); ++i)
        {
            const int s = set[i].asInt();
            // A shape outside the question can still share its decoy with one inside it; such a
            // name is kept out of the pool.
            const bool lookAlikeOfQuestion = std::any_of(zad.holesAsked.begin(), zad.holesAsked.end(),
                                                         [&](int k) { return decoyOf(k) == decoyOf(s); });
            if (!PatternGameState::infoOf(zad.allPieces[unsigned(s)].get())->active && !lookAlikeOfQuestion)
                offer(decoyOf(s));
        }
    }
    const int decoys = ZadPatternLevels::decoys(zad.level, zad.sublevel);
    std::vector<bool> used(pool.size(), false);
    const int slots = ZadPatternLevels::barSlots(zad.level, zad.sublevel);
    for (int n = 0; n < decoys; ++n)
    {
        // Draws an unused position in the pool, so the pool must hold at least as many names as
        // there are decoys to place.
        const std::size_t r =
            std::size_t(PatternGameState::drawUntil(int(pool.size()), [&](int k) { return !used[std::size_t(k)]; }));
        used[r] = true;
        std::cout << "Using " << r << ": " << pool[r] << std::endl;
        // Index -1 leaves isCA false, while the record's active flag stays true from its
        // constructor.
        DragUIPtr piece = createPiece(zad.scenePrefix() + "/" + pool[r], -1);
        PieceInfo* info = PatternGameState::infoOf(piece.get());
        // A decoy is named as the first shape it looks like.
        for (unsigned s = 0; s < shapes.size(); ++s)
            if (decoyOf(int(s)) == pool[r])
            {
                info->speech = zad.shapeSpeech(int(s));
                break;
            }
        const int b = drawFreeSlot(slots);
        zad.setPieceToPoint(piece.get(), zad.barPoint(b), false);
        info->barSlot = b;
        zad.barSlotUsed[std::size_t(b)] = true;
        if (zad.isRotationRound())
        {
            info->rotation = (std::rand() % 4) * 270 % 360;
            turnImages(piece.get(), info->rotation);
        }
        show(piece, false);
        // Appended behind the map's shapes, so the indexes shared with targetPoints and
        // targetNodes do not shift.
        zad.allPieces.push_back(piece);
        zad.gameScene->addChild(piece);
    }
}

} // namespace Vandrel
