/*
 * Drives a ChangeItPopup from inside a game state: load builds and wires it, frames and keys reach
 * it ahead of the base state, and exit takes it down before the base.
 */
#include "TestChangeItHost.h"

namespace Vandrel
{

const Rtti TestChangeItHost::RuntimeType("Vandrel.TestChangeItHost", &VozidevUdevGameState::RuntimeType);

TestChangeItHost::TestChangeItHost(GameCharacter::Type kid, bool store) : kid(kid), store(store) {}

void TestChangeItHost::load()
{
    popup.reset(new ChangeItPopup());
    popup->load(*this, kid);
    popup->setStatePtr(this, store);
    popup->ended += Event<void, ChangeItPopupEventArgs const&>::fromMethod(this, &TestChangeItHost::popupEnded);
    popup->askQuitThrough([this] { ++quitRequests; });
    orthographicRoot->addChild(popup);
    uiManager.setActiveUIScene(orthographicRoot, true);
    uiManager.touchEnabled = true;
    VozidevUdevGameState::load();
}

void TestChangeItHost::update(unsigned ms)
{
    // The null test covers frames that come before load or after exit has reset the popup.
    if (popup && popup->isOpen())
        popup->update(ms);
    VozidevUdevGameState::update(ms);
}

void TestChangeItHost::processButtonEvent(Tovarin::Quenta::tButtonData2 const& data)
{
    if (popup && popup->isOpen())
        popup->processButtonEvent(data);
    // The base gets the key even when the open popup has just handled it.
    VozidevUdevGameState::processButtonEvent(data);
}

void TestChangeItHost::exit()
{
    // A second exit finds popup null and goes straight to the base's exit.
    if (popup)
        popup->exit();
    popup.reset();
    VozidevUdevGameState::exit();
}

void TestChangeItHost::popupEnded(ChangeItPopupEventArgs const& args) { endings.push_back(args); }

} // namespace Vandrel
