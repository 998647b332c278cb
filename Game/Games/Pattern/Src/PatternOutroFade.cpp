#include "Vandrel/Pattern/PatternOutroFade.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Graphics/LightingState.h"

namespace Vandrel
{

namespace
{

const tFixed FullLight = tFixed(1.5);

} // namespace

void PatternOutroFade::light(Node& root)
{
    LightingStatePtr lit(new LightingState());
    lit->setLightingEnabled(true);
    root.states.push_back(lit);
    lamp.reset(new Light(LightType::Type(0)));
    lamp->intensity = FullLight;
    root.lights.push_back(lamp);
}

void PatternOutroFade::release()
{
    lamp.reset();
    fading = false;
    rising = false;
}

void PatternOutroFade::start()
{
    Debug::assertion(lamp != nullptr, "The outro fade needs the outro's light");
    rising = false;
    fading = true;
}

PatternOutroFade::Moment PatternOutroFade::update(float elapsedMs)
{
    if (!lamp || !fading)
        return Fading;
    // One whole 16.16 step of intensity a second.
    const tFixed step = tFixed::fromRaw(static_cast<std::int32_t>(elapsedMs / 1000.0f * 65536.0f));
    if (!rising)
    {
        lamp->intensity = lamp->intensity - step;
        if (lamp->intensity > tFixed())
            return Fading;
        rising = true;
        lamp->intensity = tFixed();
        return Dark;
    }
    lamp->intensity = lamp->intensity + step;
    if (lamp->intensity < FullLight)
        return Fading;
    fading = false;
    lamp->intensity = FullLight;
    return Lit;
}

} // namespace Vandrel
