#pragma once
// PatternOutroFade is the light of a pattern game's 2-D scene and its fade into the
// outro: from full light down to black at one whole step of intensity a second, when the
// game swaps its scenes, then up to full light again, when the round's end follows.

#include "Vandrel/Graphics/Light.h"
#include "Vandrel/SceneGraph/Node.h"

namespace Vandrel
{

class PatternOutroFade
{
public:
    // What a frame of the fade came to.
    enum Moment
    {
        Fading,
        // The light is out: the scenes swap now.
        Dark,
        // Full light again: the fade is over.
        Lit
    };

    // The light, at full intensity, lighting `root`.
    void light(Node& root);
    void release();
    void start();
    // The fade moves on by `elapsedMs`.
    Moment update(float elapsedMs);

    bool isFading() const { return fading; }
    bool isRising() const { return rising; }
    const LightPtr& outroLight() const { return lamp; }

private:
    LightPtr lamp;
    bool fading = false;
    bool rising = false;
};

} // namespace Vandrel
