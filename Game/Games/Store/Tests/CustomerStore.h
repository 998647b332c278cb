#pragma once
// CustomerStore is a store on the game bench that holds only customers: one to three of
// them, built as the store builds them, in front of the background's landscape, stood in
// their booth slots and driven by the frame's time (or, with `driving` off, by the
// test's own Update calls). What they tell the store through their events is written
// down in order, and a wrong count is counted as the store counts it. The store's own
// play never starts, so the customers' lines are the only speech.

#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Store/SellItCharacter.h"
#include "Vandrel/Store/SellItState.h"

#include <string>
#include <vector>

namespace Vandrel
{

// Sets a scene up on `customer`: `change` edits its visit as it stands (phase, counts,
// patience, flags), and the customer takes the result as its own.
template <typename Change>
void setUpVisit(SellItCharacter& customer, Change change)
{
    SellItCharacter::Visit visit = customer.visitNow();
    change(visit);
    customer.setUp(visit);
}

class CustomerStore : public SellItState
{
public:
    // A customer as the store plans it.
    struct Customer
    {
        Pelmora_Character::Type type = Pelmora_Character::Ali;
        int slot = 0;
        unsigned delayMs = 0;
        unsigned patienceMs = 20000;
        int items = 1;
        Reason_For_Purchase::Type reason = Reason_For_Purchase::Plain;
        bool needsChange = false;
        bool saysThankYou = false;
    };

    CustomerStore(GameCharacter::Type seller, const std::vector<Customer>& customers,
                  SellItBackground::Type place = SellItBackground::AdventureLand)
        : SellItState(seller, place), planned(customers)
    {
    }

    static const char* sceneOf(SellItBackground::Type place)
    {
        switch (place)
        {
        case SellItBackground::Museum: return "Sell_It_Museum";
        case SellItBackground::Nursery: return "Sell_It_Nursery";
        default: return "Sell_It_Adventure_Land";
        }
    }

    void load() override
    {
        const std::string scene = sceneOf(place());
        for (const char* shared : {"shared", "change_it", "Sell_It_Upgrades", "Sell_It_Main", "Sell_It_Other"})
            addTitleScene(shared);
        addTitleScene(scene);
        root.reset(new Node());
        root->movePosition(handheldOffsetX, handheldOffsetY, tFixed());
        orthographicRoot->addChild(root);
        // The place behind them.
        if (SpritePtr landscape = sceneSprite(scene + "/landscape.png"))
        {
            landscape->movePosition(tFixed(), tFixed(), tFixed(-1.0));
            root->addChild(landscape);
        }
        for (const Customer& c : planned)
        {
            SellItCharacterPtr customer(new SellItCharacter());
            root->addChild(customer);
            customer->Initialize(this, audioPlayer.get(), c.type, scene + "/", c.slot, c.delayMs, c.patienceMs, c.items,
                                 c.reason, sellerKid());
            setUpVisit(*customer,
                       [&c](SellItCharacter::Visit& visit)
                       {
                           visit.needsChange = c.needsChange;
                           visit.saysThankYou = c.saysThankYou;
                       });
            const int slot = c.slot < 3 ? c.slot : 0;
            customer->movePosition(slotOffset(c.type, slot));
            customer->cullMode = Spatial::CullHidden;
            listen(customer->destinationReachedEvent, &CustomerStore::arrived);
            listen(customer->starEarnedEvent, &CustomerStore::star);
            listen(customer->handoffCompleteEvent, &CustomerStore::handoff);
            listen(customer->wrongAnswerGivenEvent, &CustomerStore::wrong);
            listen(customer->changeItGameStartedEvent, &CustomerStore::change);
            customers.push_back(customer);
        }
        uiManager.setActiveUIScene(orthographicRoot, true);
        VozidevUdevGameState::load();
    }

    void begin() override { VozidevUdevGameState::begin(); }

    void update(unsigned ms) override
    {
        if (lastMs != 0 && driving)
            for (const SellItCharacterPtr& customer : customers)
            {
                // Before as well: callbacks and the test move phases between frames.
                see(customer->phase());
                customer->Update(ms - lastMs);
                see(customer->phase());
            }
        lastMs = ms;
        VozidevUdevGameState::update(ms);
    }

    SellItCharacter& customer(int index = 0) { return *customers.at(std::size_t(index)); }
    const SellItCharacterPtr& customerPtr(int index) const { return customers.at(std::size_t(index)); }
    // The node the customers stand in.
    const NodePtr& stage() const { return root; }

    // What the customers told the store: "arrived 0", "star 1", "handoff 0", "wrong 2",
    // "change 0" (the event and the slot).
    std::vector<std::string> events;
    // The phases the customers went through, as each frame found and left them.
    std::vector<int> phasesSeen;
    bool driving = true;

private:
    void listen(SellItCharacter::SellItCharacterEvent& event,
                void (CustomerStore::*handler)(SellItCharacterEventArgs const&))
    {
        event += SellItCharacter::SellItCharacterEvent::fromMethod(this, handler);
    }
    void see(int phase)
    {
        if (phasesSeen.empty() || phasesSeen.back() != phase)
            phasesSeen.push_back(phase);
    }
    void note(const char* what, SellItCharacterEventArgs const& args)
    {
        events.push_back(std::string(what) + " " + std::to_string(args.id));
    }
    void arrived(SellItCharacterEventArgs const& args) { note("arrived", args); }
    void star(SellItCharacterEventArgs const& args) { note("star", args); }
    void handoff(SellItCharacterEventArgs const& args) { note("handoff", args); }
    void wrong(SellItCharacterEventArgs const& args)
    {
        countWrongCount();
        note("wrong", args);
    }
    void change(SellItCharacterEventArgs const& args) { note("change", args); }

    std::vector<Customer> planned;
    NodePtr root;
    std::vector<SellItCharacterPtr> customers;
    std::uint32_t lastMs = 0;
};

} // namespace Vandrel
