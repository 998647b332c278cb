/*
 * Draws a bar as two child sprites, the frame at index 0 and the fill at index 1. Setting a value
 * rescales the fill and shifts it so that its left edge stays put, working from the position saved
 * at construction. The press, release and roll handlers do nothing.
 */
#include "Vandrel/UI/ProgressBar.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Framework/SceneManager.h"
#include "Vandrel/SceneGraph/Sprite.h"

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(ProgressBar, UIBase)

ProgressBar::ProgressBar(SpatialPtr background, SpatialPtr foreground)
    : UIBase(SpatialPtr(), SpatialPtr(), SpatialPtr())
{
    const SpritePtr frame = boost::dynamic_pointer_cast<Sprite>(background);
    const SpritePtr fill = boost::dynamic_pointer_cast<Sprite>(foreground);
    Debug::assertion(fill.get() != nullptr, "A progress bar's fill must be a sprite");
    fill->movePosition(tFixed(-3), tFixed(-8), tFixed());
    // Saved after the nudge, so later calls start from this fixed place and their offsets do not
    // add up.
    basePosition = fill->localTransform.getTranslation();
    setChild(frame, 0);
    setChild(fill, 1);
}

ProgressBar::~ProgressBar() = default;

ProgressBarPtr ProgressBar::create(SceneManager& scene, const std::string& background, const std::string& foreground)
{
    SpatialPtr frame = scene.spriteManager.getSprite(background, PixelFormat::RGBA4444, false);
    SpatialPtr fill = scene.spriteManager.getSprite(foreground, PixelFormat::RGBA4444, false);
    return ProgressBarPtr(new ProgressBar(frame, fill));
}

// Takes a fraction from 0 to 1, not a percentage; values outside are clamped. 0.5 becomes raw
// 32768, half of the 65536 that stands for 1.
void ProgressBar::SetPercentage(float fraction)
{
    if (!(fraction >= 0.0f)) // NaN too
        fraction = 0.0f;
    else if (fraction > 1.0f)
        fraction = 1.0f;
    const SpatialPtr fill = getChild(1);
    Debug::assertion(fill.get() != nullptr, "A progress bar has lost its fill");
    fill->cullMode = CullNever;
    fill->setScale(
        Vector3<tFixed>(tFixed::fromRaw(static_cast<std::int32_t>(fraction * 65536.0f)), tFixed(1), tFixed(1)));
    // Scaling shrinks the fill about its centre: shift it left by half the width lost,
    // each step truncated to whole raw units.
    const std::int32_t width = static_cast<std::int32_t>(static_cast<float>(FG_IMAGE_WIDTH.raw()) * fraction);
    // Negative while the bar is partly filled: a fill 200 units wide at 0.25 would shift by 25 -
    // 100 = -75 units.
    const std::int32_t offset = static_cast<std::int32_t>(static_cast<float>(width) * 0.5f) - FG_HALF_IMAGE_WIDTH.raw();
    fill->setPosition(basePosition.x + tFixed::fromRaw(offset), basePosition.y, basePosition.z);
}

void ProgressBar::onPress(int, int) {}

void ProgressBar::onRelease(int, int) {}

void ProgressBar::onRollOn(int, int) {}

void ProgressBar::onRolloff(int, int) {}

} // namespace Vandrel
