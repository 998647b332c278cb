#pragma once
// Characters built in memory from bare frame nodes, and a scripted game clock that
// drives a scene tree the way a game state does: one update of the root per frame.

#include "Vandrel/Framework/Character.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace CharacterFixture
{

// A flip-book of `frames` empty nodes.
inline Vandrel::AnimatedSpritePtr makeAnimation(int frames)
{
    Vandrel::AnimatedSpritePtr sprite(new Vandrel::AnimatedSprite);
    for (int i = 0; i < frames; ++i)
        sprite->setFrame(Vandrel::SpatialPtr(new Vandrel::Node), i);
    return sprite;
}

// A character with the named animations of the given frame counts.
inline Vandrel::CharacterPtr makeCharacter(std::initializer_list<std::pair<const char*, int>> animations)
{
    Vandrel::CharacterPtr character(new Vandrel::Character);
    for (const auto& animation : animations)
        character->addAnimation(animation.first, makeAnimation(animation.second));
    return character;
}

inline bool shown(const Vandrel::CharacterPtr& character, const std::string& name)
{
    return character->getAnimation(name)->cullMode == Vandrel::Spatial::CullNever;
}

inline int frameOf(const Vandrel::CharacterPtr& character, const std::string& name)
{
    return character->getAnimation(name)->currentFrame;
}

// Game time in milliseconds, advanced by hand; starts away from 0, which controllers
// read as "no time seen yet".
struct Clock
{
    explicit Clock(Vandrel::SpatialPtr root, unsigned start = 1000) : root(root), now(start) {}

    // One frame at the current time.
    void frame() { root->update(now); }
    // Frames every `step` ms until `ms` more have passed.
    void run(unsigned ms, unsigned step = 10)
    {
        for (unsigned end = now + ms; now < end;)
        {
            now += step;
            frame();
        }
    }

    Vandrel::SpatialPtr root;
    unsigned now;
};

} // namespace CharacterFixture
