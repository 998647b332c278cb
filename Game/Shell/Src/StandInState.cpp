#include "Vandrel/Shell/StandInState.h"

#include "Vandrel/Framework/Application.h"
#include "Vandrel/SceneGraph/Text.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <algorithm>

namespace Vandrel
{

namespace
{

using Tovarin::Quenta::kButtonHome;
const std::uint32_t BackKeyMask = 1;
const int LineHeight = 24;

bool isOutro(int stage) { return stage == 14 || stage == 25 || stage == 35; }

} // namespace

StandInState::StandInState(const Rtti& stoodIn, const std::string& arguments, Leave leave)
    : arguments(arguments), stage(player->playStage), stoodIn(stoodIn), leave(leave), touching(false), touchOnKey(false)
{
    // The way home on the tablet, where there is no hardware key.
    hardwareButtonMask = BackKeyMask;
}

StandInState::~StandInState() = default;

std::string StandInState::describe() const
{
    const std::string& type = stoodIn.getName();
    const std::string prefix = "Vandrel.";
    const std::string name = type.compare(0, prefix.size(), prefix) == 0 ? type.substr(prefix.size()) : type;
    return name + "(" + arguments + ")";
}

void StandInState::addLine(const std::string& text, int y)
{
    const FontPtr font = getDefaultFont();
    // Long file names may not fit the handheld: they run off its edges rather than fail.
    const int width = std::max(Application::getScreenWidth() - 8, font->getWidth(text) + 2);
    TextPtr line(new Text(font, width, LineHeight, ColorRGBA<unsigned char>(255, 255, 255, 255)));
    line->horizontalAlignment = 1;
    line->verticalAlignment = 1;
    line->setText(text);
    line->setPosition(tFixed(Application::getScreenWidth() / 2), tFixed(y), tFixed());
    orthographicRoot->addChild(line);
}

void StandInState::load()
{
    // The class, its arguments and the stage, one line each.
    const int middle = Application::getScreenHeight() / 2;
    const std::string name = describe();
    const std::size_t open = name.find('(');
    addLine(name.substr(0, open), middle + LineHeight);
    addLine(name.substr(open), middle);
    addLine("stage " + std::to_string(stage), middle - LineHeight);
    VozidevUdevGameState::load();
}

void StandInState::begin()
{
    uiManager.setActiveUIScene(orthographicRoot, false);
    VozidevUdevGameState::begin();
}

void StandInState::processTouchEvent(Tovarin::Quenta::tTouchData const& touch)
{
    VozidevUdevGameState::processTouchEvent(touch);
    if (touch.touchState != 0)
    {
        if (!touching)
            touchOnKey = uiManager.touched != nullptr;
        touching = true;
        return;
    }
    const bool onScreen = touching && !touchOnKey;
    touching = touchOnKey = false;
    if (onScreen)
        moveOn();
}

void StandInState::processButtonEvent(Tovarin::Quenta::tButtonData2 const& button)
{
    if ((button.buttonState & kButtonHome) && !leaving)
    {
        leaving = true;
        player->singleStage = false;
        popGameState();
    }
    VozidevUdevGameState::processButtonEvent(button);
}

void StandInState::moveOn()
{
    if (leaving)
        return;
    leaving = true;
    if (leave == Pop)
    {
        // Back to the screen that pushed it, which a single stage from the developer
        // menu ends as well.
        player->singleStage = false;
        popGameState();
        return;
    }
    // A single stage from the developer menu goes back there when it is done.
    if (player->singleStage && !player->keepGoing)
    {
        player->singleStage = false;
        popGameState();
        return;
    }
    switch (leave)
    {
    case Cutscene:
        if (isOutro(player->playStage))
            player->playStage = 2;
        else
            incrementGameStage();
        gotoGameStage();
        break;
    default: AdvanceToNextGameStage(); break;
    }
}

} // namespace Vandrel
