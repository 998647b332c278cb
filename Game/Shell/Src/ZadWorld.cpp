/*
 * Looks up scene, prefix and costume names for a pick, scrolls repeating layers, and turns a
 * numbered move into a turn and queued animations. moves() only fills in a plan; perform() carries
 * out its turn and animations, while the plan's direction uses the codes scrolledOffset() reads.
 * Nothing is kept between calls: the caller owns the layer offsets and the facing flag, which are
 * updated through references.
 */
#include "Vandrel/Shell/ZadWorld.h"

#include <cstdint>

namespace Vandrel
{

namespace
{

const char* const ThemeScenes[ZadWorld::kPickChoices] = {"zad_forest", "zad_space",  "zad_desert", "zad_street",
                                                         "zad_island", "zad_throne", "zad_future", "zad_classic"};
const char* const ThemePrefixes[ZadWorld::kPickChoices] = {"Forest", "Space",  "Desert", "Street",
                                                           "Island", "Throne", "Future", "Classic"};
const char* const Costumes[ZadWorld::kPickChoices] = {"robot", "princess", "monkey", "hamster",
                                                      "ninja", "pirate",   "duck",   "cowgirl"};

// A 16.16 value with its fraction dropped.
tFixed whole(tFixed value) { return tFixed(int(value)); }

} // namespace

const float ZadWorld::kLayerSpeeds[3] = {70.0f, 30.0f, 15.0f};
const char* const ZadWorld::kHeroSounds[3] = {"h_SX_CharacterSfx1_6.ogg", "h_SX_CharacterSfx2_6.ogg",
                                              "h_SX_CharacterSfx3_6.ogg"};

// A pick outside the tables, such as -1, becomes 0, so the lookups below stay in bounds and give
// the forest or the robot.
int ZadWorld::repairedPick(int pick) { return pick >= 0 && pick < kPickChoices ? pick : 0; }

std::string ZadWorld::themeScene(int pick) { return ThemeScenes[repairedPick(pick)]; }

std::string ZadWorld::themePrefix(int pick) { return ThemePrefixes[repairedPick(pick)]; }

std::string ZadWorld::costumeName(int pick) { return Costumes[repairedPick(pick)]; }

tFixed ZadWorld::scrolledOffset(tFixed offset, float speed, int direction, unsigned elapsedMs)
{
    const float seconds = float(elapsedMs) / 1000.0f;
    if (direction == 1)
    {
        const tFixed step = tFixed::fromRaw(std::int32_t(-speed * seconds * 65536.0f));
        tFixed moved = offset + step;
        // One width is added back past the left limit: starting 10 units short of it, 500 ms at
        // speed 70 moves 35 and lands on -25. A single wrap is enough while a step is shorter than
        // the layer.
        if (moved < tFixed(-kLayerWidth))
            moved = offset + tFixed(kLayerWidth) + step;
        return moved;
    }
    if (direction == 2)
    {
        const tFixed step = tFixed::fromRaw(std::int32_t(speed * seconds * 65536.0f));
        tFixed moved = offset + step;
        // Going right, the wrap comes at half a width, not a whole one.
        if (moved > tFixed(kLayerWidth / 2))
            moved = offset - tFixed(kLayerWidth) + step;
        return moved;
    }
    return offset;
}

void ZadWorld::scrollLayer(std::vector<SpritePtr>& tiles, tFixed& offset, float speed, int direction,
                           unsigned elapsedMs)
{
    const tFixed moved = scrolledOffset(offset, speed, direction, elapsedMs);
    if (!tiles.empty())
    {
        const Vector3<tFixed> first = tiles[0]->localTransform.getTranslation();
        // Tiles stand on whole units, but the stored offset keeps its fraction: at speed 15 a 20
        // ms frame adds only 0.3, which rounding would lose.
        for (std::size_t copy = 0; copy < tiles.size(); ++copy)
            tiles[copy]->setPosition(whole(moved + tFixed(kLayerWidth * int(copy))), first.y, first.z);
    }
    offset = moved;
}

bool ZadWorld::moves(int kind, int costume, int celebrations, Moves& found)
{
    found = Moves();
    switch (kind)
    {
    case 0:
    case 1:
        // A hero facing right goes with direction 1, which slides the layers left.
        found.turn = kind == 0 ? 1 : -1;
        found.effect = 0;
        found.queued.assign(5, "run");
        found.direction = kind == 0 ? 1 : 2;
        return true;
    case 2:
    case 3:
        found.turn = kind == 2 ? 1 : -1;
        found.effect = 0;
        found.queued = {"run", "jump", "run"};
        found.direction = kind == 2 ? 1 : 2;
        return true;
    case 4:
        found.turn = 1;
        found.effect = 1;
        found.queued = {costume == kMonkey ? "jumpInPlace" : "jump"};
        return true;
    case 5:
        found.effect = 2;
        // The count becomes unsigned, so it must not be negative; 0 queues nothing and still
        // succeeds.
        found.queued.assign(std::size_t(celebrations), "celebrate");
        return true;
    default: return false;
    }
}

void ZadWorld::perform(const Moves& moves, const CharacterPtr& hero, CharacterController& controller, int costume,
                       bool& facingLeft)
{
    if (moves.turn != 0)
        turn(hero, costume, facingLeft, moves.turn > 0);
    for (const std::string& name : moves.queued)
        controller.pushAnimation(name);
}

int ZadWorld::effectOf(const std::string& animation)
{
    if (animation == "run")
        return 0;
    if (animation == "jump" || animation == "jumpInPlace")
        return 1;
    if (animation == "celebrate")
        return 2;
    return -1;
}

void ZadWorld::turn(const CharacterPtr& hero, int costume, bool& facingLeft, bool right)
{
    // Unequal flags mean the hero already faces the asked way, and another flip would mirror him
    // back.
    if (facingLeft != right)
        return;
    facingLeft = !facingLeft;
    if (!hero)
        return;
    // Only the monkey is ever given "jumpInPlace" by moves(), so other costumes leave it
    // unflipped.
    for (const char* name : {"run", "jump", "jumpInPlace"})
        if (hero->hasAnimation(name) && (std::string(name) != "jumpInPlace" || costume == kMonkey))
            hero->flipTextureAboutVertical(name);
}

} // namespace Vandrel
