/*
 * Handles a debug line that lets cheat keys choose which scuttlebutt the player gets. A key press
 * either opens the line or, once it is open, changes a selection and restarts its countdown. The
 * selection lives in ScuttlebuttRequest's static override values, while compliance is written
 * straight to the player. UpdateScuttlebuttCheat, given the frame times, later redraws the text,
 * copies type and parameter to the player, and hides the line when time runs out.
 */
#include "Vandrel/Flow/ScuttlebuttOverlay.h"

#include "Vandrel/Shell/ScuttlebuttRequest.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

namespace Vandrel
{

namespace
{

const int LineWidth = 400;
const int LineHeight = 80;

// Steps through 0 .. count - 1, wrapping back to 0.
int nextOf(int value, int count) { return value >= 0 && value + 1 < count ? value + 1 : 0; }

} // namespace

// The player pointer is stored as given and dereferenced without a null check, so it must be valid
// whenever keys or updates are handled.
ScuttlebuttOverlay::ScuttlebuttOverlay(VozidevUdevPlayer* player)
    : player(player), cheatVisible(false), cheatTime(0), cheatRefresh(false), cheatKid(0), shown(" ")
{
}

void ScuttlebuttOverlay::build(const boost::shared_ptr<Node>& parent, const FontPtr& font)
{
    scuttlebuttText.reset(new Text(font, LineWidth, LineHeight, ColorRGBA<unsigned char>(0, 0, 0, 0)));
    scuttlebuttText->horizontalAlignment = 1;
    scuttlebuttText->verticalAlignment = 1;
    scuttlebuttText->setText(shown);
    scuttlebuttText->setPosition(tFixed(240), tFixed(40), tFixed(5));
    // Stays hidden until show(true) switches the cull mode.
    scuttlebuttText->cullMode = Spatial::CullHidden;
    parent->addChild(scuttlebuttText);
}

bool ScuttlebuttOverlay::processButtons(std::uint32_t mask)
{
    if (!player->cheatsEnabled)
        return false;
    // The whole mask is compared, so a combination such as 0x3 matches no case and returns false.
    // True means the key was recognised, even if no line could be opened.
    switch (mask)
    {
    case 0x1: IncrementScuttlebuttIndex(); return true;
    case 0x2: IncrementScuttlebuttCustomIndex(); return true;
    case 0x8: IncrementScuttlebuttComplianceCheat(); return true;
    default: return false;
    }
}

void ScuttlebuttOverlay::StartScuttlebuttCheat()
{
    if (cheatVisible)
        return;
    // A negative result means the current stage has no kid to offer, so nothing opens and no state
    // changes.
    const int kid = ScuttlebuttRequest::introKid(player->playStage);
    if (kid < 0)
        return;
    cheatKid = kid;
    cheatVisible = true;
    cheatTime = 0;
    // Opening already advances the type: an override of -1 becomes 0, and the last type wraps to
    // 0.
    ScuttlebuttRequest::scuttlebuttOverrideValue =
        nextOf(ScuttlebuttRequest::scuttlebuttOverrideValue, ScuttlebuttRequest::TYPES_OF_SCUTTLEBUTT);
    ScuttlebuttRequest::scuttlebuttCustomOverrideValue = 0;
    show(true);
    cheatRefresh = true;
}

// Returns true only if the line was already open, so the key that opens it does not also step a
// value a second time.
bool ScuttlebuttOverlay::keyOnOpenLine()
{
    if (!cheatVisible)
    {
        StartScuttlebuttCheat();
        return false;
    }
    cheatTime = 0;
    cheatRefresh = true;
    return true;
}

void ScuttlebuttOverlay::IncrementScuttlebuttIndex()
{
    if (!keyOnOpenLine())
        return;
    ScuttlebuttRequest::scuttlebuttOverrideValue =
        nextOf(ScuttlebuttRequest::scuttlebuttOverrideValue, ScuttlebuttRequest::TYPES_OF_SCUTTLEBUTT);
    // The custom value belongs to the previous type, so it restarts whenever the type changes.
    ScuttlebuttRequest::scuttlebuttCustomOverrideValue = 0;
}

void ScuttlebuttOverlay::IncrementScuttlebuttCustomIndex()
{
    if (!keyOnOpenLine())
        return;
    int& custom = ScuttlebuttRequest::scuttlebuttCustomOverrideValue;
    const int index = ScuttlebuttRequest::scuttlebuttOverrideValue;
    // Only two selections have variants: colors for kid 0's first type and label shapes for kid
    // 2's last type. Any other selection forces 0.
    if (cheatKid == 0 && index == 0)
        custom = nextOf(custom, ScuttlebuttRequest::COLORS);
    else if (cheatKid == 2 && index == ScuttlebuttRequest::TYPES_OF_SCUTTLEBUTT - 1)
        custom = nextOf(custom, ScuttlebuttRequest::LABEL_SHAPES);
    else
        custom = 0;
}

void ScuttlebuttOverlay::IncrementScuttlebuttComplianceCheat()
{
    if (!keyOnOpenLine())
        return;
    player->scuttlebuttCompliance = nextOf(player->scuttlebuttCompliance, 3);
}

void ScuttlebuttOverlay::UpdateScuttlebuttCheat(unsigned ms, unsigned lastUpdateTime)
{
    // Unsigned subtraction survives a wrap of the clock: from 0xFFFFFFF0 to 0x10 still gives 32.
    const unsigned delta = ms - lastUpdateTime;
    const std::int32_t old = cheatTime;
    // Adding as unsigned avoids signed overflow; a sum too large shows up as negative and closes
    // the line below.
    cheatTime = static_cast<std::int32_t>(static_cast<unsigned>(old) + delta);
    if (cheatTime >= MAX_CHEAT_TIME || cheatTime < 0)
    {
        cheatVisible = false;
        cheatRefresh = false;
        cheatTime = 0;
        show(false);
        return;
    }
    // Once a second of the countdown, and every frame in its last two seconds.
    if (delta + static_cast<unsigned>(old % 1000) > 1000 || cheatTime > 3000)
        cheatRefresh = true;
    if (!cheatRefresh)
        return;
    cheatRefresh = false;
    // Key handlers only set cheatRefresh, so their new type and parameter reach the player here,
    // on the next update.
    shown = describe();
    if (scuttlebuttText)
        scuttlebuttText->setText(shown);
    const int index = currentIndex();
    if (index >= 0)
    {
        player->scuttlebuttType = index;
        player->scuttlebuttParam = ScuttlebuttRequest::scuttlebuttCustomOverrideValue;
    }
}

std::string ScuttlebuttOverlay::describe() const
{
    const int custom = ScuttlebuttRequest::scuttlebuttCustomOverrideValue;
    const int index = currentIndex();
    // The range check keeps an index outside the table from being read; "?" is shown instead.
    std::string line = index >= 0 && index < Scuttlebutt::COUNT ? ScuttlebuttRequest::scuttleText[index] : "?";
    if (index == Scuttlebutt::RUD_LABEL_CUSTOM && custom >= 0 && custom < ScuttlebuttRequest::LABEL_SHAPES)
        line += ScuttlebuttRequest::labelScuttlebutt[custom];
    else if (index == Scuttlebutt::ZOZ_BODY_COLOR && custom >= 0 && custom < ScuttlebuttRequest::COLORS)
        line += ScuttlebuttRequest::colorScuttlebutt[custom];
    line += " - " + std::to_string(MAX_CHEAT_TIME - cheatTime) + "ms remaining";
    const int compliance = player->scuttlebuttCompliance;
    line += std::string(" Force scuttlebutt compliance: ") +
            (compliance >= 0 && compliance < 3 ? ScuttlebuttRequest::scuttlebuttCheatEnabledText[compliance] : "?");
    return line;
}

int ScuttlebuttOverlay::currentIndex() const
{
    // The override counts from the kid's first type: a first type of 6 and an override of 2 give
    // index 8.
    return ScuttlebuttRequest::firstTypeOf(cheatKid) + ScuttlebuttRequest::scuttlebuttOverrideValue;
}

std::string ScuttlebuttOverlay::text() const { return shown; }

void ScuttlebuttOverlay::show(bool visible)
{
    // The text does not exist before build, so opening or closing earlier changes only the state.
    if (scuttlebuttText)
        scuttlebuttText->cullMode = visible ? Spatial::CullNever : Spatial::CullHidden;
}

} // namespace Vandrel
