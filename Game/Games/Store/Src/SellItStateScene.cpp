// The store's scene: what LoadMenu builds below customerNode, the back key, the
// background's animations, the upgrade at the booth, and the sky that UpdateSkyline
// moves every frame. Laid out on the tablet's 480x272 screen; the handheld shows its
// middle through customerNode's offset.

#include "Vandrel/Store/SellItState.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Foundation/System.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Mathematics/Random.h"
#include "Vandrel/SceneGraph/Font.h"
#include "Vandrel/Shell/MicromodName.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"
#include "Vandrel/Store/SellItCharacter.h"
#include "Vandrel/Store/SellItCheatState.h"

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace Vandrel
{

namespace
{

// Depths are given as raw 16.16 values where the number isn't exact in binary: -19660 / 65536 is
// about -0.3. Greater depths lie nearer the viewer, from the landscape at -1 to the item icons at
// about 1.1.
const tFixed ShelfDepth = tFixed::fromRaw(-19660);
const tFixed SignDepth = tFixed(-0.25);
const tFixed IconDepth = tFixed::fromRaw(72089);
// Relative to the icon, not to the scene: the label stickers are the icon's children, so they lie
// 0.1 in front of whatever depth the icon has.
const tFixed LabelDepth = tFixed::fromRaw(6553);
// About 1.01, a hair in front of the progress bar, which LoadMenu puts at depth 1.
const tFixed CoinMeterDepth = tFixed::fromRaw(66191);
const tFixed AnimationDepth = tFixed::fromRaw(-58982);
const tFixed DrawerDepth = tFixed::fromRaw(-13107);
const tFixed StarDepth = tFixed::fromRaw(13107);
const unsigned ItemBlinkMs = 250;
const int StarFontSize = 14;

// The two kids who shop at the seller's store, by seller.
const Pelmora_Character::Type OtherKids[3][2] = {{Pelmora_Character::Zad, Pelmora_Character::Rud},
                                                 {Pelmora_Character::Rud, Pelmora_Character::Zoz},
                                                 {Pelmora_Character::Zad, Pelmora_Character::Zoz}};

// Where each seller stands behind the booth, and where its mouth sits on its figure.
const Vector3<tFixed> SellerPlaces[3] = {Vector3<tFixed>(tFixed(-455), tFixed(37), tFixed::fromRaw(-26214)),
                                         Vector3<tFixed>(tFixed(-435), tFixed(37), tFixed::fromRaw(-26214)),
                                         Vector3<tFixed>(tFixed(-445), tFixed(37), tFixed::fromRaw(-26214))};
const Vector3<tFixed> SellerLipFlaps[3] = {Vector3<tFixed>(tFixed(10), tFixed(), tFixed()),
                                           Vector3<tFixed>(tFixed(2), tFixed(), tFixed()),
                                           Vector3<tFixed>(tFixed(5), tFixed(), tFixed())};

// The seller's product as the item pictures name it.
const char* const Products[3] = {"box", "game", "potion"};

// Where the labels sit on the icons of one, two and three items, by seller.
struct Label
{
    double x, y;
};
// Read as Labels[product][n - 1][k]. Rows for fewer than three items leave their last places at
// zero, and LoadMenu never reads those because k stays below n. For the first product's icon of
// two, the labels go to (98, 100.5) and (118, 101.5).
const Label Labels[3][3][3] = {
    {{{108, 141}}, {{98, 100.5}, {118, 101.5}}, {{88, 65}, {108, 66}, {128, 67}}},
    {{{112.5, 146}}, {{100, 108}, {120, 109}}, {{93, 72}, {113, 73}, {133, 74}}},
    {{{106, 142}}, {{98, 103}, {116, 104}}, {{89, 66}, {107, 67}, {125, 68}}},
};

// A background's animated characters, in the order they are built.
struct Animation
{
    const char* name;
    const char* idle;
    std::int32_t depth;
};
// The left sailboat has to stay first: AddBackgroundAnimations picks out the boat it may hide by
// its place at the head of this table, not by its name.
const Animation AdventureLandAnimations[] = {
    {"Sailboat", "Left", -58982},  {"Waves", "idle", -58982},   {"Sailboat", "Right", -58982},
    {"Waterfall", "idle", -58982}, {"zipline", "idle", -58982},
};
const Animation MuseumAnimations[] = {
    {"Bubbles", "idle", -58982}, {"Mobile", "idle", -58982}, {"Telescope", "idle", -58982}, {"trex", "idle", -58982}};
// Raw depths of about -1.49, -1.4 and -0.9. The monorail and the giraffe so fall between the
// nursery's back picture at -1.5 and the landscape at -1, while the pond lies in front of the
// landscape.
const Animation NurseryAnimations[] = {
    {"Monorail", "idle", -97648}, {"Giraffe", "idle", -91750}, {"Pond", "idle", -58982}};

// A picture in front of or behind the animations.
struct Layer
{
    const char* name;
    std::int32_t depth;
};
// Both layer tables must hold two pictures, as the loop in AddBackgroundAnimations counts to two
// for either.
const Layer MuseumLayers[] = {{"foreground_pipe.png", 65536}, {"foreground_bars.png", 72089}};
const Layer NurseryLayers[] = {{"nursery_BG.png", -98304}, {"nursery_FG.png", 52428}};

// The balloon's drift: how far it wanders from home, and its speeds in pixels a second.
const tFixed BalloonMaxX = tFixed(2);
// The limits are where the balloon turns, not walls: it may overshoot by one frame's travel before
// UpdateSkyline picks a speed back towards home.
const tFixed BalloonMaxY = tFixed(3);
// About 0.3, and the greatest sideways speed below is about 0.8. A crossing from -2 to 2 therefore
// takes between 5 and 13 seconds. The least speed is above zero so that a turned balloon cannot
// hang at its limit.
const tFixed BalloonMinXSpeed = tFixed::fromRaw(19660);
const tFixed BalloonMaxXSpeed = tFixed::fromRaw(52428);
const tFixed BalloonMinYSpeed = tFixed(0.5);
const tFixed BalloonMaxYSpeed = tFixed(1.5);

const char* const Upgrades = "Sell_It_Upgrades/";

// Fixed point of a single-precision product, truncated as the sky's clocks count.
tFixed fixedOf(float value) { return tFixed::fromRaw(std::int32_t(value * 65536.0f)); }

} // namespace

// Only the On state counts; a micromod in any other state leaves the store with its ordinary
// pictures. The argument indexes the player's array directly, so it must be a MicromodName value.
bool SellItState::micromodOn(int micromod) const { return player->micromodState[micromod] == MicromodName::On; }

// Builds the scene in an order the later steps lean on: the folder is chosen before any picture is
// named from it, and the sun and balloon are made before UpdateSkyline places them. A missing
// picture is skipped where it is used, so the rest of the store still comes up.
void SellItState::LoadMenu()
{
    const char* scenes[] = {"change_it", "Sell_It_Upgrades", "Sell_It_Main", "Sell_It_Other"};
    for (const char* scene : scenes)
        addTitleScene(scene);
    // The nursery is also the fallback for any background value not named here, and
    // AddBackgroundAnimations falls back the same way, so folder and animations agree.
    switch (background)
    {
    case SellItBackground::AdventureLand: backgroundFolder = "Sell_It_Adventure_Land"; break;
    case SellItBackground::Museum: backgroundFolder = "Sell_It_Museum"; break;
    default: backgroundFolder = "Sell_It_Nursery"; break;
    }
    addTitleScene(backgroundFolder);
    // The slash goes on only after addTitleScene has had the bare scene name. The reference below
    // sees the finished member, and AddBackgroundAnimations and the customers use it too.
    backgroundFolder += "/";
    const std::string& folder = backgroundFolder;
    const bool tablet = Application::isHalvix();
    const tFixed dy = tFixed(tablet ? 12 : 0);

    // The star counter sits a further handheld offset in, to stay on the handheld's screen.
    addPicture(folder + "star.png", handheldOffsetX + tFixed(382), handheldOffsetY + tFixed(222) + dy, tFixed());
    starText.reset(new Text(Font::fromFile(System::getPath() + "fonts/ZQRorer.ttf", StarFontSize), 30, 34,
                            ColorRGBA<unsigned char>(0, 0, 0, 0)));
    starText->horizontalAlignment = 1;
    starText->verticalAlignment = 1;
    starText->movePosition(handheldOffsetX + tFixed(400), handheldOffsetY + tFixed(236) + dy, tFixed(0.1));
    // Here for the number. The sparkle's controller is built later, in AddBackgroundAnimations,
    // which is why UpdateStars tests the text and the controller separately.
    UpdateStars();
    customerNode->addChild(starText);

    LoadCustomers();

    // The item icons: one, and two and three when the level's customers may want them.
    const std::string label = GetSignFilename(true);
    // Guards the table reads: a seller outside the three uses the first product and its label
    // places.
    const int product = int(seller) >= 0 && int(seller) < 3 ? int(seller) : 0;
    for (int n = 1; n <= 3; ++n)
    {
        // The icon of one is built whatever the level asks. With maxItemsWanted at 2, the loop
        // makes the icons of one and two and stops at three.
        if (n > 1 && maxItemsWanted < n)
            break;
        // Until a touch stops it.
        const BlinkControllerPtr blinker = endlessBlinker(ItemBlinkMs, BlinkController::EndShown);
        // Stored by item count even when the icon's pictures turn out to be missing. The icon
        // lists below are packed instead, so an index into them equals the count less one only
        // while no picture is missing.
        itemBlinkers[n - 1] = blinker;
        const std::string name = folder + Products[product] + "_" + std::to_string(n);
        SpritePtr released = sceneSprite(name + ".png");
        SpritePtr pressed = sceneSprite(name + ".png");
        if (!released || !pressed)
            continue;
        DraggableButtonPtr icon(new DraggableButton(released, pressed, SpatialPtr()));
        // Scripts find an icon by the number of items it holds, whatever the product.
        icon->setName("item_" + std::to_string(n));
        // The tag is the number of items DraggableReleasedCallback hands to the customer, so it
        // must stay n and not become a list index.
        icon->tag = n;
        icon->releaseEvent += UIBase::UIEvent::fromMethod(this, &SellItState::DraggableReleasedCallback);
        icon->draggable = true;
        icon->movePosition(tFixed(), tFixed(), IconDepth);
        customerNode->addChild(icon);
        SpritePtr highlight = sceneSprite(name + "_Hi.png");
        if (highlight)
        {
            // The blinker runs on the highlight, not on the icon, so the icon itself stays steady
            // and can be dragged while its outline blinks.
            highlight->addController(blinker);
            show(highlight, false);
            customerNode->addChild(highlight);
        }
        // Pushed even when null, so that itemHighlights, draggableItems and draggableHomes keep
        // the same index for the same icon. Whoever reads the highlight must expect null.
        itemHighlights.push_back(highlight);
        draggableItems.push_back(icon);
        // Taken after the move to IconDepth, so the recorded home includes the depth as well as
        // the place.
        draggableHomes.push_back(icon->localTransform.getTranslation());
        for (int k = 0; k < n; ++k)
        {
            SpritePtr sticker = sceneSprite(label);
            // Each sticker of an icon uses the same picture, so if one cannot be made the others
            // could not be either.
            if (!sticker)
                break;
            const Label& at = Labels[product][n - 1][k];
            sticker->movePosition(tFixed(at.x), tFixed(at.y), LabelDepth);
            // As a child of the icon, the sticker follows it through a drag without any code of
            // its own.
            icon->addChild(sticker);
        }
    }

    // Hangs from orthographicRoot and not from customerNode, so the handheld's offset does not
    // shift it as it shifts the store.
    if ((stylus = sceneSprite("shared/stylus.png")))
    {
        stylus->movePosition(tFixed(), tFixed(), STYLUS_Z_OFFSET);
        show(stylus, false);
        orthographicRoot->addChild(stylus);
    }

    SpritePtr meterBack = sceneSprite(std::string(Upgrades) + "coin_meter.png");
    SpritePtr meterFill = sceneSprite(std::string(Upgrades) + "coin_meter_fill.png");
    if (meterFill)
    {
        coinProgressBar.reset(new ProgressBar(meterBack, meterFill));
        coinProgressBar->movePosition(tFixed(), tFixed(tablet ? 20 : 0), tFixed(1));
        coinProgressBar->SetPercentage(0);
        customerNode->addChild(coinProgressBar);
    }
    // Passing no idle animation keeps the meter out of sceneAnimations, so it is started here by
    // hand. The move below adds to the depth addAnimated has already set, hence its zero z.
    if (CharacterPtr meter = addAnimated("coinmeter", nullptr, CoinMeterDepth, coinMeter))
    {
        meter->movePosition(tFixed(265), tFixed(tablet ? 232 : 212), tFixed());
        coinMeter->play();
    }

    const bool fancy = micromodOn(MicromodName::FancyBooth);
    // The landscape at -1 lies behind the shelf and booth at about -0.3, and the sign at -0.25
    // stands just in front of those two.
    addPicture(folder + "landscape.png", tFixed(), tFixed(), tFixed(-1));
    addPicture(fancy ? std::string(Upgrades) + "Fancy_shelf.png" : folder + "display.png", tFixed(), tFixed(),
               ShelfDepth);
    // The hamster gadget stands where the sign would; the fancy booth has its own place.
    if (fancy)
        addPicture(GetSignFilename(false), tFixed(175), tFixed(40), SignDepth);
    else if (player->upgradeChoice == 4)
        addPicture(GetSignFilename(false), tFixed(177), tFixed(38), SignDepth);
    else
        addPicture(GetSignFilename(false), tFixed(170), tFixed(40), SignDepth);
    addPicture(fancy ? std::string(Upgrades) + "Fancy_booth.png" : folder + "booth.png", tFixed(), tFixed(),
               ShelfDepth);

    if (micromodOn(MicromodName::WildSky))
        addPicture(std::string(Upgrades) + "wild_sky.png", tFixed(), tFixed(), MIDDAY_SKY_Z_OFFSET);
    else if (SpritePtr sky = sceneSprite(folder + "sky.png"))
    {
        // Resets middaySkyColor to opaque as well, so a store loaded again starts with a full sky.
        // The same state object hangs on the sprite and in the member, which lets UpdateSkyline
        // fade the picture by changing the member. With the wild sky this branch is passed over
        // and nothing is there to fade.
        middaySkyAlpha = skyAlpha(middaySkyColor);
        sky->setScale(Vector3<tFixed>(tFixed(240), tFixed(136), tFixed(1)));
        sky->states.push_back(middaySkyAlpha);
        sky->setPosition(tFixed(240), tFixed(136), MIDDAY_SKY_Z_OFFSET);
        customerNode->addChild(sky);
    }

    AddBackgroundAnimations();
    AddUpgrades();
    // Zero milliseconds moves nothing but places the sun for the first frame. It also gives the
    // balloon its first speed, because the balloon starts outside its limits.
    UpdateSkyline(0);
    uiManager.setActiveUIScene(orthographicRoot, true);
}

// Makes all the characters of the visit at once: three for the booth, the queue that follows them,
// the two tutorial figures and the seller. The booth customers and the queue draw on one plan of
// wanted items and reasons through the running index `planned`, so the two loops must keep their
// order.
void SellItState::LoadCustomers()
{
    // A seller outside the three ends the game as its customers are made.
    const int kid = int(seller) >= 0 && int(seller) < 3 ? int(seller) : 0;
    // The buyer pool: the forced buyer, or the two kids not selling and the seven others,
    // dealt without repeats until every one has come.
    std::vector<Pelmora_Character::Type> pool;
    // A forced buyer makes a pool of one, so each deal gives the same character.
    // DestinationReached drops its rule against two alike on screen for the same reason.
    if (SellItCheatState::_overrideBuyer)
    {
        // The cast to unsigned makes a negative number large, so the single comparison catches
        // both ends of the range.
        Debug::assertion(std::uint32_t(SellItCheatState::_buyer) < 10u, "Buyer not in bounds");
        pool.push_back(Pelmora_Character::Type(SellItCheatState::_buyer));
    }
    else
    {
        pool.assign(std::begin(OtherKids[kid]), std::end(OtherKids[kid]));
        // Relies on the enumeration running without gaps from Ali to Yup, seven values, with the
        // three kids after them. Together with the two kids above that gives nine characters.
        for (int other = Pelmora_Character::Ali; other <= Pelmora_Character::Yup; ++other)
            pool.push_back(Pelmora_Character::Type(other));
    }
    // One flag for each pool entry, shared by the booth loop and by deal, so that the queue goes
    // on from the same round of dealing as the booth.
    std::vector<bool> dealt(pool.size(), false);
    const auto deal = [&pool, &dealt]
    { return pool[std::size_t(Random<int>::intervalRandomExhaustive(0, int(pool.size()) - 1, &dealt))]; };
    // A customer in the scene, in booth `slot` (3: the how-to-play place).
    const auto make = [this](Pelmora_Character::Type type, int slot, unsigned delayMs, unsigned patience, int wanted,
                             Reason_For_Purchase::Type reason)
    {
        SellItCharacterPtr customer(new SellItCharacter());
        customerNode->addChild(customer);
        customer->Initialize(this, audioPlayer.get(), type, backgroundFolder, slot, delayMs, patience, wanted, reason,
                             seller);
        return customer;
    };
    // The change game's event is not among these; the queue loop adds it just for the customers
    // who need change.
    const auto listen = [this](SellItCharacter& customer)
    {
        typedef SellItCharacter::SellItCharacterEvent CustomerEvent;
        customer.destinationReachedEvent += CustomerEvent::fromMethod(this, &SellItState::DestinationReached);
        customer.starEarnedEvent += CustomerEvent::fromMethod(this, &SellItState::StarEarned);
        customer.wrongAnswerGivenEvent += CustomerEvent::fromMethod(this, &SellItState::WrongAnswerGiven);
        customer.handoffCompleteEvent += CustomerEvent::fromMethod(this, &SellItState::HandoffComplete);
    };

    // A first wave of two leaves one booth slot to a hidden placeholder, whose type goes
    // back to the pool and which takes no customer of the plan.
    emptySlot = firstWave == 2 ? std::rand() % 3 : -1;
    // Milliseconds by slot, not by order of arrival: with slot 0 left empty, the first customer
    // comes after 500.
    const unsigned entryDelays[3] = {0, 500, 1000};
    std::size_t planned = 0;
    boothCustomers.clear();
    for (int slot = 0; slot < 3; ++slot)
    {
        // Drawn directly rather than through deal because the index is needed to clear the flag
        // when the slot turns out to be the placeholder's.
        const int k = Random<int>::intervalRandomExhaustive(0, int(pool.size()) - 1, &dealt);
        const Pelmora_Character::Type type = pool[std::size_t(k)];
        int wanted = 1;
        Reason_For_Purchase::Type reason = Reason_For_Purchase::Plain;
        if (slot == emptySlot)
            dealt[std::size_t(k)] = false;
        else if (planned < reasonsForPurchase.size())
        {
            Debug::assertion(reasonsForPurchase.size() == desiredItems.size(), "sizes don't match");
            wanted = desiredItems[planned];
            reason = reasonsForPurchase[planned];
            // Counts real customers only. With slot 1 empty, slots 0 and 2 take entries 0 and 1 of
            // the plan, and the queue starts at entry 2.
            ++planned;
        }
        const SellItCharacterPtr customer = make(type, slot, entryDelays[slot], unsigned(patienceMs), wanted, reason);
        customer->movePosition(slotOffset(type, slot));
        listen(*customer);
        show(customer, false);
        // The placeholder is kept too, so that the index in boothCustomers is always the slot.
        // DestinationReached uses a customer's id as that index, and finds the placeholder's slot
        // free because it is hidden.
        boothCustomers.push_back(customer);
    }

    // The later customers; the store moves each into its slot when it comes.
    customerQueue.clear();
    // The plan's lists need an entry for each queued customer. The change and wait lists are
    // indexed by order of arrival, starting at firstWave; with a first wave of two and its two
    // entries used, both counts start at 2.
    for (int n = 0; n < queuedToCome; ++n, ++planned)
    {
        const std::size_t index = std::size_t(firstWave + n);
        // Slot 0 and no delay are provisional. DestinationReached sets the real slot and adds its
        // offset when the customer is called, so no offset is added here.
        const SellItCharacterPtr customer =
            make(deal(), 0, 0, unsigned(patienceMs), desiredItems[planned], reasonsForPurchase[planned]);
        listen(*customer);
        const bool change = needsChange[index];
        if (change)
            customer->changeItGameStartedEvent +=
                SellItCharacter::SellItCharacterEvent::fromMethod(this, &SellItState::ChangeItGameStarted);
        customer->planChange(change, extendedWait[index]);
        show(customer, false);
        customerQueue.push_back(customer);
    }

    // Ali of the first-visit tutorial and Obe of the how-to-play, who wait all day.
    const unsigned allDay = 9999u * unsigned(patienceMs);
    // The id 3 lies outside the booth's 0 to 2, which is how DestinationReached tells Ali from a
    // booth customer. The seller is made the same way, since it too must not run out of patience.
    const auto special = [&](Pelmora_Character::Type type, int wanted)
    { return make(type, 3, 0, allDay, wanted, Reason_For_Purchase::Plain); };
    const auto talking = [](const SellItCharacterPtr& customer, const Vector3<tFixed>& offset)
    {
        if (CharacterControllerPtr controller = customer->GetCharacterControllerPtr())
            controller->setLipFlapAnimation(SellItCharacter::P1_LIP_FLAP_ANIMATION_NAME, true, offset);
    };
    // Only arrival is listened for here. DraggableReleasedCallback plays the tutorial's sale
    // itself, without the coins and counts of a real one.
    tutorialCustomer = special(Pelmora_Character::Ali, 1);
    tutorialCustomer->destinationReachedEvent +=
        SellItCharacter::SellItCharacterEvent::fromMethod(this, &SellItState::DestinationReached);
    talking(tutorialCustomer, Vector3<tFixed>());
    show(tutorialCustomer, false);
    htpCustomer = special(Pelmora_Character::Obe, level == 0 ? 1 : 2);
    talking(htpCustomer, Vector3<tFixed>());
    show(htpCustomer, false);
    // Ali's place in the first slot serves for both figures, though the second is Obe.
    const Vector3<tFixed> firstSlot = SELL_IT_CHAR_OFFSETS[Pelmora_Character::Ali][0];
    tutorialCustomer->movePosition(firstSlot);
    htpCustomer->movePosition(firstSlot);
    // movePosition adds to what is there, so Obe ends up 360 pixels to the left of Ali's place.
    htpCustomer->movePosition(tFixed(-360), tFixed(), tFixed());
    tutorialCustomer->makeTutorialCustomer();
    htpCustomer->makeTutorialCustomer();
    htpCustomer->SetActive(true); // stands idle, still hidden, until the how-to-play

    // The seller behind the booth, turned to face the customers.
    salesperson = special(Character_Type_Mapping[kid], 1);
    salesperson->movePosition(SellerPlaces[kid]);
    if (salesperson->figure())
    {
        // Both animations have to be flipped: with only the idle one turned, the seller would face
        // about on starting to speak.
        salesperson->figure()->flipTextureAboutVertical(SellItCharacter::P1_IDLE_ANIMATION_NAME);
        salesperson->figure()->flipTextureAboutVertical(SellItCharacter::P1_LIP_FLAP_ANIMATION_NAME);
    }
    if (CharacterControllerPtr controller = salesperson->GetCharacterControllerPtr())
    {
        controller->setIdleAnimation(SellItCharacter::P1_IDLE_ANIMATION_NAME);
        controller->setLipFlapAnimation(SellItCharacter::P1_LIP_FLAP_ANIMATION_NAME, true, SellerLipFlaps[kid]);
        controller->play();
    }
}

// Gives null and adds nothing when the picture is missing. Callers that change the picture
// afterwards must test the result; the others can ignore it.
SpritePtr SellItState::addPicture(const std::string& name, tFixed x, tFixed y, tFixed z)
{
    SpritePtr picture = sceneSprite(name);
    if (picture)
    {
        picture->movePosition(x, y, z);
        customerNode->addChild(picture);
    }
    return picture;
}

// Makes a blending state whose strength is the alpha of its constant color, and sets the caller's
// color to opaque white. The state holds its own copy, so a later change must be written to both,
// as UpdateSkyline's darken does.
AlphaStatePtr SellItState::skyAlpha(ColorRGBA<tFixed>& color)
{
    AlphaStatePtr alpha(new AlphaState());
    alpha->blendEnabled = true;
    alpha->srcBlend = AlphaState::BlendSourceAlpha;
    alpha->dstBlend = AlphaState::BlendOneMinusSourceAlpha;
    alpha->alphaTestEnabled = true;
    alpha->alphaTestFunction = AlphaState::TestGreater;
    // With the test set to greater, a reference of zero drops fully transparent pixels, so a sky
    // that has faded out draws nothing.
    alpha->alphaReference = tFixed();
    color = ColorRGBA<tFixed>(tFixed(1), tFixed(1), tFixed(1), tFixed(1));
    alpha->constantColor = color;
    return alpha;
}

void SellItState::LoadHardwareButtons()
{
    addTitleScene("shared");
    // Of the base's keys the tablet shows help and pause; the store's own back key stands
    // where the base's would.
    if (Application::isHalvix())
        setHardwareButtons(12);
    if ((backButton = sceneButton("shared/back", false)))
    {
        backButton->tag = 1; // the Home key
        // Measured from the screen's height so that it follows the device: on a height of 272, y
        // is 226.
        backButton->setPosition(tFixed(5), tFixed(Application::getScreenHeight() - 46), tFixed::fromRaw(52428));
        // The handler belongs to the base state, so `this` is cast to that class to match the
        // method pointer.
        backButton->releaseEvent += UIBase::UIEvent::fromMethod(static_cast<VozidevUdevGameState*>(this),
                                                                &VozidevUdevGameState::HardwareButtonReleasedCallback);
        orthographicRoot->addChild(backButton);
    }
}

// An idle animation marks a character as part of the running scene and enters it in the scene's
// lists. Characters without one, such as the coin effect and the drawer, play when their
// controller is told to. The controller is handed back through the last argument.
CharacterPtr SellItState::addAnimated(const std::string& name, const char* idle, tFixed depth,
                                      CharacterControllerPtr& controller)
{
    // Cleared first so that a failed build doesn't leave the caller with the controller of an
    // earlier character.
    controller.reset();
    CharacterPtr character = startedCharacter(name, idle ? idle : "", controller);
    if (!character)
        return character; // reported once; the lines that move it skip it
    if (idle)
    {
        // The two lists grow together, so the same index gives a character and its controller.
        sceneAnimations.push_back(character);
        sceneAnimationControllers.push_back(controller);
    }
    character->movePosition(tFixed(), tFixed(), depth);
    customerNode->addChild(character);
    return character;
}

// Chooses a table by background, builds its characters, then adds what lies around them. The
// effects at the end belong to every background; the moving sky is only for Adventure Land.
void SellItState::AddBackgroundAnimations()
{
    const Animation* first = NurseryAnimations;
    const Animation* last = std::end(NurseryAnimations);
    const Layer* layers = NurseryLayers;
    if (background == SellItBackground::AdventureLand)
    {
        first = AdventureLandAnimations;
        last = std::end(AdventureLandAnimations);
        layers = nullptr;
    }
    else if (background == SellItBackground::Museum)
    {
        first = MuseumAnimations;
        last = std::end(MuseumAnimations);
        layers = MuseumLayers;
    }
    for (const Animation* animation = first; animation != last; ++animation)
    {
        // May go out of scope here, because addAnimated keeps the controller in
        // sceneAnimationControllers.
        CharacterControllerPtr controller;
        CharacterPtr character =
            addAnimated(animation->name, animation->idle, tFixed::fromRaw(animation->depth), controller);
        // Zoz's own boat stays out of the harbour.
        if (animation == AdventureLandAnimations && seller == GameCharacter::Zoz)
            show(character, false);
    }
    for (int k = 0; layers && k < 2; ++k)
        addPicture(backgroundFolder + layers[k].name, tFixed(), tFixed(), tFixed::fromRaw(layers[k].depth));

    if (background == SellItBackground::AdventureLand)
    {
        // With the wild sky on, the morning sky is still built but stays hidden, and UpdateSkyline
        // returns before it would fade it.
        const bool wildSky = micromodOn(MicromodName::WildSky);
        if (SpritePtr morning = sceneSprite(backgroundFolder + "orange_sky.png"))
        {
            morning->setScale(Vector3<tFixed>(tFixed(240), tFixed(136), tFixed(1)));
            morning->setPosition(tFixed(240), tFixed(136), MORNING_SKY_Z_OFFSET);
            customerNode->addChild(morning);
            show(morning, !wildSky);
            morningSkyAlpha = skyAlpha(morningSkyColor);
            morning->states.push_back(morningSkyAlpha);
        }
        // Gets no alpha state, unlike the two other skies: UpdateSkyline fades those and leaves
        // this one at full strength.
        if (SpritePtr night = sceneSprite(backgroundFolder + "night_sky.png"))
        {
            night->setScale(Vector3<tFixed>(tFixed(480), tFixed(272), tFixed(1)));
            night->setPosition(tFixed(240), tFixed(136), NIGHT_SKY_Z_OFFSET);
            customerNode->addChild(night);
        }
        // Left without a position on purpose; LoadMenu's closing UpdateSkyline(0) puts it on its
        // arc.
        if ((sun = sceneSprite(backgroundFolder + "sun.png")))
            customerNode->addChild(sun);
    }

    addAnimated("coineffect", nullptr, tFixed(1), coinEffect);
    // Both drawers are kept in the same controller and must both know the animation "open", which
    // the serving code pushes without asking which one it has.
    addAnimated(micromodOn(MicromodName::FancyBooth) ? "fancyDrawer" : "regularDrawer", nullptr, DrawerDepth, drawer);
    // Beside the star counter, which takes the handheld's offset twice.
    if (CharacterPtr sparkle = addAnimated("star", nullptr, StarDepth, star))
    {
        const tFixed dy = tFixed(Application::isHalvix() ? 12 : 0);
        sparkle->movePosition(handheldOffsetX + tFixed(40), handheldOffsetY - tFixed(3) + dy, tFixed());
    }
}

// Adds the one upgrade the player chose. Choice 4 is tied to LoadMenu, which moves the sign to
// make room for the gadget, so the two must change together.
void SellItState::AddUpgrades()
{
    const int choice = player->upgradeChoice;
    Debug::assertion(choice <= 5, "Upgrade choice is outside the range");
    const auto upgrade = [this](const char* name, tFixed depth)
    { return addPicture(std::string(Upgrades) + name, tFixed(), tFixed(), depth); };
    // Serves only to receive the result; the animated upgrades live on through the scene's lists.
    CharacterControllerPtr controller;
    switch (choice)
    {
    case 0: addAnimated("SaleSign", "idle", SignDepth, controller); break;
    case 1:
        upgrade("Salebooth_Carpet.png", tFixed::fromRaw(-29491));
        upgrade("Salebooth_FrontPoles.png", tFixed());
        break;
    case 2:
        if ((balloon = upgrade("Salebooth_balloon.png", tFixed::fromRaw(-99614))))
        {
            // The balloon starts at rest, 13 pixels from home on both axes and well outside its
            // limits of 2 and 3. The first UpdateSkyline therefore gives it a speed towards home,
            // and it drifts into place.
            balloonSpeed = Vector3<tFixed>();
            balloonHome = balloon->localTransform.getTranslation();
            balloonOffset = Vector3<tFixed>(tFixed(-13), tFixed(-13), tFixed());
        }
        break;
    case 3: addAnimated("TubeMan", "idle", tFixed::fromRaw(-29491), controller); break;
    case 4: upgrade("Salebooth_Gadget_Bit.png", ShelfDepth); break;
    default: break; // the piggy bank, or nothing bought
    }
}

// The balloon moves in every state and before every background. The sun and the fading skies need
// Adventure Land, and their clock runs only in the states listed below.
void SellItState::UpdateSkyline(unsigned ms)
{
    if (player->upgradeChoice == 2 && balloon)
    {
        // Seconds in fixed point, cut rather than rounded: 16 ms gives 1048 raw units, where the
        // exact product is 1048.576.
        const tFixed dt = fixedOf(float(ms) / 1000.0f);
        balloonOffset.x += balloonSpeed.x * dt;
        balloonOffset.y += balloonSpeed.y * dt;
        // Set from home plus offset rather than moved, so the balloon keeps its depth and home
        // stays fixed.
        balloon->setPosition(balloonHome + balloonOffset);
        Debug::assertion(balloonSpeed.x <= BalloonMaxXSpeed && balloonSpeed.x >= -BalloonMaxXSpeed,
                         "BALLOON SPEED X OUT OF RANGE");
        Debug::assertion(balloonSpeed.y <= BalloonMaxYSpeed && balloonSpeed.y >= -BalloonMaxYSpeed,
                         "BALLOON SPEED Y OUT OF RANGE");
        // The sign of the new speed is always towards home. An offset of 2.1 gives a speed between
        // -0.8 and -0.3. While the balloon is still outside, a new speed is drawn each frame. The
        // axes turn independently.
        if (balloonOffset.x > BalloonMaxX)
            balloonSpeed.x = Random<tFixed>::intervalRandom(-BalloonMaxXSpeed, -BalloonMinXSpeed);
        else if (balloonOffset.x < -BalloonMaxX)
            balloonSpeed.x = Random<tFixed>::intervalRandom(BalloonMinXSpeed, BalloonMaxXSpeed);
        if (balloonOffset.y > BalloonMaxY)
            balloonSpeed.y = Random<tFixed>::intervalRandom(-BalloonMaxYSpeed, -BalloonMinYSpeed);
        else if (balloonOffset.y < -BalloonMaxY)
            balloonSpeed.y = Random<tFixed>::intervalRandom(BalloonMinYSpeed, BalloonMaxYSpeed);
        balloonSpeed.z = tFixed();
        Debug::assertion(balloonSpeed.x <= BalloonMaxXSpeed && balloonSpeed.x >= -BalloonMaxXSpeed,
                         "BALLOON SPEED X OUT OF RANGE");
        Debug::assertion(balloonSpeed.y <= BalloonMaxYSpeed && balloonSpeed.y >= -BalloonMaxYSpeed,
                         "BALLOON SPEED Y OUT OF RANGE");
    }

    // The sun follows the customers only while they come and go.
    unsigned elapsed = ms;
    // In the other states the time counts as zero, but the code below still runs, so the sun stays
    // placed and within its limits.
    switch (state())
    {
    case SELL_IT_START_WAVE:
    case SELL_IT_PLAY:
    case SELL_IT_OUTRO: break;
    default: elapsed = 0; break;
    }
    if (background != SellItBackground::AdventureLand)
        return;

    // One degree for each second of play. The angle is held at sunTargetAngle, which
    // DestinationReached raises by sunStep as each queued customer comes, so the sun waits for the
    // next arrival once it gets there.
    sunAngle += fixedOf(float(elapsed) * 0.001f);
    if (sunAngle < SUN_STARTING_ANGLE)
        sunAngle = SUN_STARTING_ANGLE;
    else if (sunAngle > sunTargetAngle)
        sunAngle = sunTargetAngle;
    const double radians = double(fixedOf(float(sunAngle) * 0.017453292f));
    const tFixed sine = tFixed(std::sin(radians));
    const tFixed cosine = tFixed(std::cos(radians));
    // An arc of radius 250 about (240, 0), with the angle measured from straight up. Angle 0 gives
    // (240, 250), and 30 degrees gives about (365, 216.5).
    if (sun)
        sun->setPosition(tFixed(240) + tFixed(250) * sine, tFixed(250) * cosine, SUN_Z_OFFSET);

    if (micromodOn(MicromodName::WildSky))
        return;
    // A full fade takes about 11 seconds: 16 ms gives 94 raw units out of 65536. It goes by play
    // time and not by the sun's movement, so a sky past its threshold goes on fading while the sun
    // waits at its target.
    const tFixed fade = fixedOf(float(elapsed) * 0.00009f);
    const auto darken = [fade](ColorRGBA<tFixed>& color, const AlphaStatePtr& alpha)
    {
        // Held at zero, since a negative alpha would otherwise build up frame after frame.
        color.a = color.a - fade < tFixed() ? tFixed() : color.a - fade;
        if (alpha)
            alpha->constantColor = color;
    };
    // The two thresholds are tested separately, so past both angles the skies fade together.
    if (sunAngle > SUN_MORNING_SKY_DARKENING_ANGLE)
        darken(morningSkyColor, morningSkyAlpha);
    if (sunAngle > SUN_MIDDAY_SKY_DARKENING_ANGLE)
        darken(middaySkyColor, middaySkyAlpha);
}

// Shows the store's own count, not the player's total. LoadMenu calls it for the first number and
// StarEarned for each new star.
void SellItState::UpdateStars()
{
    if (starText)
        starText->setText(std::to_string(starCount));
    if (star)
    {
        star->pushAnimation("sparkle");
        star->play();
    }
}

} // namespace Vandrel
