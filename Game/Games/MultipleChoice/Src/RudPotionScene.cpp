/*
 * Builds the potion scene and changes it from question to question: the equation row, three
 * placards, the blinking hints and the tint for a wrong answer. load() creates the lasting nodes
 * once, then UpdateEquationText and LoadQuestionArt refill them for each question. The hint
 * methods and showAnswer rely on the blinkers, pictures and unknownTerm left behind by those two,
 * so they must come after them and use the same question. The tint runs on its own clock:
 * startTint resets it and runTintFade moves it on with each call.
 */
#include "Vandrel/MultipleChoice/RudPotionScene.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/MultipleChoice/FaceFinderDigits.h"
#include "Vandrel/MultipleChoice/PotionEquation.h"
#include "Vandrel/Shell/VozidevUdevGameState.h"
#include "Vandrel/UI/UIBase.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <cstdint>
#include <limits>

namespace Vandrel
{

const tFixed RudPotionScene::STYLUS_Z_OFFSET(2.0f);
const tFixed RudPotionScene::BG_Z_OFFSET(-5.0f);
const tFixed RudPotionScene::EQUATION_NODE_X_POSITION(140.0f);
const tFixed RudPotionScene::INGREDIENT_IMAGE_WIDTH(38.0f);
const tFixed RudPotionScene::OPERATOR_IMAGE_WIDTH(16.0f);
// Raw values count 1/65536 steps, so this is about 666.67 and the fade up below about 333.33, in
// the unit of the elapsed time given to runTintFade.
const tFixed RudPotionScene::WRONG_ANSWER_FADE_DOWN_TIME = tFixed::fromRaw(0x029AAAAC);
const tFixed RudPotionScene::WRONG_ANSWER_FADE_UP_TIME = tFixed::fromRaw(0x014D5556);

namespace
{

const char* const DropperNames[3] = {"dropperleft", "droppermid", "dropperright"};
const unsigned BlinkMs = 250;

tFixed fixed(float value) { return tFixed(value); }

// A blinker on `target` that blinks until stopped and leaves it shown.
BlinkControllerPtr blinkerOn(const SpatialPtr& target)
{
    // A missing sprite gives a null blinker, which blink() ignores, so callers need no check of
    // their own.
    if (!target)
        return BlinkControllerPtr();
    BlinkControllerPtr blinker = boost::make_shared<BlinkController>(BlinkMs);
    blinker->maxTime = std::numeric_limits<std::uint32_t>::max();
    target->addController(blinker);
    return blinker;
}

void play(const BlinkControllerPtr& blinker) { RudPotionScene::blink(blinker, true); }

void stop(const BlinkControllerPtr& blinker) { RudPotionScene::blink(blinker, false); }

} // namespace

// Circular ease in and out: the first half of t follows 1 - sqrt(1 - u * u), the second half
// mirrors it. From 0 to 1, t = 0.25 gives about 0.07, t = 0.5 gives 0.5 and t = 1 gives 1. t must
// stay within 0 to 1, or the root is taken of a negative number.
tFixed RudPotionScene::FadeInEaseMethod(tFixed start, tFixed end, tFixed t)
{
    const tFixed half = tFixed::fromRaw((end - start).raw() / 2);
    const tFixed u = tFixed::fromRaw(std::int32_t(float(t.raw()) * 2.0f));
    const auto root = [](tFixed x) { return tFixed::fromRaw(std::int32_t(std::sqrt(double(x)) * 65536.0)); };
    if (u < tFixed(1))
        return start + half * (tFixed(1) - root(tFixed(1) - u * u));
    const tFixed v = u - tFixed(2);
    return start + half * (tFixed(1) + root(tFixed(1) - v * v));
}

// Follows the fifth power of t, so it changes slowly at first and fast at the end: from 1 to 0, t
// = 0.5 still gives about 0.97.
tFixed RudPotionScene::FadeOutEaseMethod(tFixed start, tFixed end, tFixed t)
{
    return start + (end - start) * t * t * t * t * t;
}

RudPotionScene::RudPotionScene(VozidevUdevGameState& screen)
    : screen(&screen), tintColor(tFixed(1), tFixed(1), tFixed(1), tFixed()), tintFadeActive(false),
      tintFadingOut(false), tintFadeTime(0)
{
}

// Runs once before any question is shown. It appends to the node, blinker and controller lists, so
// release() has to empty them before another load.
void RudPotionScene::load(std::function<void(UIEventArgs const&)> onRelease)
{
    released = std::move(onRelease);
    for (const char* scene : {"potion_mixer", "face_finder", "shared"})
        screen->addTitleScene(scene);
    sceneNode = boost::make_shared<Node>();
    answerNode = boost::make_shared<Node>();
    equationNode = boost::make_shared<Node>();
    const tFixed termStep = INGREDIENT_IMAGE_WIDTH + OPERATOR_IMAGE_WIDTH;
    for (int k = 0; k < PotionQuestion::kTerms; ++k)
    {
        boost::shared_ptr<Node> term = boost::make_shared<Node>();
        equationNodes.push_back(term);
        // Centres each number on its picture: half a picture width past the equation's left edge,
        // then 54 per term, giving x = 159, 213, 267 and 321. The step must match the term spacing
        // in PotionEquation::kSlotX.
        term->movePosition(EQUATION_NODE_X_POSITION + tFixed::fromRaw(INGREDIENT_IMAGE_WIDTH.raw() / 2) +
                               termStep * tFixed(k),
                           tFixed(40), fixed(2.5f));
        term->setScale(Vector3<tFixed>(fixed(0.5f), fixed(0.5f), tFixed(1)));
        sceneNode->addChild(term);
        // These blinkers belong to the term nodes, which outlive a question, so they are made
        // once, while the slot blinkers are rebuilt with their sprites.
        equationBlinkers.push_back(blinkerOn(term));
    }
    sceneNode->addChild(answerNode);
    sceneNode->addChild(equationNode);
    sceneNode->movePosition(screen->handheldOffsetX, screen->handheldOffsetY, tFixed());
    screen->orthographicRoot->addChild(sceneNode);

    if (SpritePtr bg = screen->sceneSprite("potion_mixer/bg.png"))
    {
        bg->movePosition(tFixed(), tFixed(), BG_Z_OFFSET);
        sceneNode->addChild(bg);
    }
    if (SpritePtr fg = screen->sceneSprite("potion_mixer/fg.png"))
    {
        fg->movePosition(tFixed(), tFixed(), fixed(-2.1f));
        sceneNode->addChild(fg);
    }
    // Reused for characters whose controllers are not needed again.
    CharacterControllerPtr unused;
    addCharacter("maintube", "idle", unused);
    addCharacter("bubbles", "surface", unused);
    addCharacter("bubbles", "tube", unused);
    if (CharacterPtr foreground = addCharacter("fg", "idle", foregroundController))
        foreground->movePosition(tFixed(), tFixed(), fixed(-2.2f));
    answerCharacter = addCharacter("answer", "idle", answerController);
    if (answerCharacter)
        answerCharacter->movePosition(tFixed(), tFixed(), fixed(0.2f));

    wrongTint = screen->sceneSprite("potion_mixer/wa_tint.png");
    if (wrongTint)
    {
        wrongTint->movePosition(tFixed(), tFixed(), fixed(2.0f));
        show(wrongTint, false);
        sceneNode->addChild(wrongTint);
    }
    // The mixing glow waits hidden for a right answer or the mix.
    mixCharacter = addCharacter("ca", "", mixController);
    if (mixCharacter)
    {
        mixCharacter->movePosition(tFixed(), tFixed(), fixed(2.0f));
        show(mixCharacter, false);
    }
    tintAlphaState = boost::make_shared<AlphaState>();
    tintAlphaState->blendEnabled = true;
    tintAlphaState->srcBlend = AlphaState::BlendSourceAlpha;
    tintAlphaState->dstBlend = AlphaState::BlendOneMinusSourceAlpha;
    tintColor = ColorRGBA<tFixed>(tFixed(1), tFixed(1), tFixed(1), tFixed());
    tintAlphaState->constantColor = tintColor;
    // The sprite shares this state object, so setTintAlpha can fade it by changing the state's
    // colour alone.
    if (wrongTint)
        wrongTint->states.push_back(tintAlphaState);

    for (int i = 0; i < PotionQuestion::kSlots; ++i)
    {
        boost::shared_ptr<Node> number = boost::make_shared<Node>();
        // The number sits 19 to the right of the placard picture's x of 160, half a picture width,
        // and moves by the same 61 per placard as the buttons. The node joins the scene only when
        // LoadQuestionArt adds it to answerNode.
        number->movePosition(tFixed(179 + 61 * i), tFixed(196), tFixed());
        number->setScale(Vector3<tFixed>(fixed(0.5f), fixed(0.5f), tFixed(1)));
        answerNumberNodes.push_back(number);
        CharacterControllerPtr controller;
        if (CharacterPtr dropper = addCharacter(DropperNames[i], "idle", controller))
        {
            dropper->movePosition(tFixed(), tFixed(), fixed(0.1f));
            dropper->setScale(Vector3<tFixed>(tFixed(1), tFixed(1), tFixed(1)));
        }
        // Added even when the character is missing, so the index stays the placard number.
        dropperControllers.push_back(controller);
    }
}

void RudPotionScene::LoadMenu()
{
    stylus = screen->sceneSprite("shared/stylus.png");
    if (stylus)
    {
        stylus->movePosition(tFixed(), tFixed(), STYLUS_Z_OFFSET);
        show(stylus, false);
        // Hangs from the root and not from sceneNode, so the handheld offset does not shift it.
        screen->orthographicRoot->addChild(stylus);
    }
    backButton = screen->loadBackButton("Rud", fixed(0.8f));
}

// Parents the character to sceneNode, so load() must have made that node first. The controller
// comes back through the reference.
CharacterPtr RudPotionScene::addCharacter(const std::string& name, const std::string& idleName,
                                          CharacterControllerPtr& controller)
{
    CharacterPtr character = screen->startedCharacter(name, idleName, controller);
    if (character)
        sceneNode->addChild(character);
    return character;
}

// The buttons hold a callback bound to this object and may live on in the scene tree, so their
// events are cleared before the pointers to them are dropped. Assigning a fresh scene then resets
// the members and keeps only the screen.
void RudPotionScene::release()
{
    for (const ButtonPtr& button : answerButtons)
        if (button)
            button->releaseEvent.clear();
    *this = RudPotionScene(*screen);
}

void RudPotionScene::AddText(int index, int number, const std::vector<NodePtr>& nodes)
{
    FaceFinderDigits::write(*screen, nodes.at(std::size_t(index)), number, fixed(0.5f));
}

// Rebuilds the equation row for a new question. For types that ask for it, the unknown term is
// also written back into the question, which showAnswer, pointSum and givenPartBlinkers read
// later.
void RudPotionScene::UpdateEquationText(PotionQuestion& question)
{
    const std::string picture = "potion_mixer/" + PotionQuestion::GetIngredientString(question.correct().ingredient);
    // Takes the last question's digits away; the term nodes and their blinkers stay.
    for (const boost::shared_ptr<Node>& term : equationNodes)
        term->removeAllChildren();
    slotBlinkers.clear();
    answerPicture.reset();
    questionMark.reset();

    const PotionEquation equation = PotionEquation::of(question);
    if (equation.setsUnknownTerm)
        question.unknownTerm = equation.unknownTerm;
    SpritePtr sprites[PotionEquation::kSlots];
    SpritePtr equalSign;
    for (int slot = 0; slot < PotionEquation::kSlots; ++slot)
    {
        switch (equation.slots[slot])
        {
        case PotionEquation::Empty: break;
        case PotionEquation::Picture: sprites[slot] = screen->sceneSprite(picture); break;
        case PotionEquation::Placeholder:
            sprites[slot] = screen->sceneSprite(picture);
            // Number types show digits from the term node at this place, so the picture stays
            // hidden.
            show(sprites[slot], false);
            break;
        case PotionEquation::Plus: sprites[slot] = screen->sceneSprite("potion_mixer/plus_sign.png"); break;
        case PotionEquation::Equal:
            sprites[slot] = equalSign = screen->sceneSprite("potion_mixer/equal_sign.png");
            break;
        case PotionEquation::Question:
            sprites[slot] = questionMark = screen->sceneSprite("potion_mixer/question_mark.png");
            break;
        }
    }
    questionMarkBlinker = blinkerOn(questionMark);
    equalSignBlinker = blinkerOn(equalSign);
    for (int k = 0; k < PotionQuestion::kTerms && k < int(equationNodes.size()); ++k)
    {
        const PotionEquation::TermNumber& number = equation.numbers[k];
        if (number.value < 0)
            continue;
        AddText(k, number.value, equationNodes);
        // Visibility is set both ways, because the node may have been hidden as the unknown of the
        // question before.
        show(equationNodes[std::size_t(k)], !number.hidden);
    }
    if (equation.answerPictureSlot >= 0)
        answerPicture = screen->sceneSprite(picture);

    equationNode->removeAllChildren();
    for (int slot = 0; slot < PotionEquation::kSlots; ++slot)
    {
        const tFixed x(PotionEquation::kSlotX[slot]);
        if (sprites[slot])
        {
            equationNode->addChild(sprites[slot]);
            sprites[slot]->movePosition(x, tFixed(), tFixed());
        }
        // One entry is added per slot, null for empty ones, so the index stays the slot number.
        // Slot 3 is left null because the equal sign already has its own blinker, which also keeps
        // it out of the default list in givenPartBlinkers.
        slotBlinkers.push_back(slot == 3 ? BlinkControllerPtr() : blinkerOn(sprites[slot]));
        // The answer picture waits hidden on the same spot as the "?", so showAnswer can swap the
        // two.
        if (slot == equation.answerPictureSlot && answerPicture)
        {
            equationNode->addChild(answerPicture);
            answerPicture->movePosition(x, tFixed(), tFixed());
            show(answerPicture, false);
        }
    }
    equationNode->setPosition(EQUATION_NODE_X_POSITION, tFixed(35), tFixed(1));
    Debug::write(equation.traceLine(question) + "\n", DebugLevel::Information);
}

// Replaces the placards of the last question. Number types put digits on them, while the other
// types show the ingredient pictures.
void RudPotionScene::LoadQuestionArt(const PotionQuestion& question)
{
    answerNode->removeAllChildren();
    for (const boost::shared_ptr<Node>& number : answerNumberNodes)
    {
        number->removeAllChildren();
        answerNode->addChild(number);
    }
    if (question.isNumbersOnly())
        for (int k = 0; k < PotionQuestion::kSlots; ++k)
            AddText(k, question.answerSlots[k].amount, answerNumberNodes);
    answerButtons.clear();
    answerPictures.clear();
    answerBlinkers.clear();
    for (int k = 0; k < PotionQuestion::kSlots; ++k)
    {
        ButtonPtr button = screen->sceneButton("potion_mixer/placard", true);
        if (button)
        {
            // The tag tells the release handler which placard was chosen.
            button->tag = k; // its placard
            button->setName("placard" + std::to_string(k));
            button->releaseEvent += UIBase::UIEvent::fromMethod(this, &RudPotionScene::placardReleased);
        }
        SpritePtr picture = screen->sceneSprite(
            "potion_mixer/" + PotionQuestion::GetIngredientString(question.answerSlots[k].ingredient));
        if (picture)
        {
            picture->movePosition(tFixed(160), tFixed(188), fixed(0.1f));
            show(picture, false);
            if (button)
                button->addChild(picture);
        }
        if (button)
        {
            button->movePosition(tFixed(61 * k), tFixed(), fixed(0.3f));
            answerNode->addChild(button);
        }
        // Missing buttons and pictures are stored as null too, so all three lists can be indexed
        // by placard number.
        answerButtons.push_back(button);
        answerPictures.push_back(picture);
        answerBlinkers.push_back(blinkerOn(button));
    }
    // In number types the pictures stay hidden until showAnswer reveals the right one.
    if (!question.isNumbersOnly())
        for (const SpritePtr& picture : answerPictures)
            if (picture)
                picture->cullMode = Spatial::CullNever;
}

void RudPotionScene::placardReleased(UIEventArgs const& args)
{
    // An empty std::function would throw when called, so a release without a handler is dropped.
    if (released)
        released(args);
}

// Fills in the answer in place of the "?". For number types the right placard also swaps its
// digits for the picture, and the hidden number in the equation is shown; the other types show the
// picture waiting in the "?" slot.
void RudPotionScene::showAnswer(const PotionQuestion& question)
{
    if (question.isNumbersOnly())
    {
        show(answerPictures.at(std::size_t(question.correctSlot)), true);
        const boost::shared_ptr<Node>& number = answerNumberNodes.at(std::size_t(question.correctSlot));
        for (int i = 0; i < number->getChildQuantity(); ++i)
            show(number->getChild(i), false);
        show(equationNodes.at(std::size_t(question.unknownTerm)), true);
    }
    else
        show(answerPicture, true);
    show(questionMark, false);
}

void RudPotionScene::glow()
{
    show(mixCharacter, true);
    if (mixController)
    {
        mixController->play();
        mixController->pushAnimation("tint");
    }
}

// Starts from time 0 in the fade in, even if an earlier fade was still running.
void RudPotionScene::startTint()
{
    tintFadeTime = 0;
    show(wrongTint, true);
    tintFadeActive = true;
    tintFadingOut = false;
}

// Sets the alpha for the time so far, then adds elapsed, so the first call after startTint draws
// alpha 0. It returns true on the call that ends the fade out. tintFadeActive is not tested here,
// so the caller should stop once it clears; a further call would report the end again.
bool RudPotionScene::runTintFade(unsigned elapsed)
{
    const tFixed t(tintFadeTime);
    tFixed alpha;
    bool over = false;
    if (!tintFadingOut)
    {
        if (t < WRONG_ANSWER_FADE_UP_TIME)
            alpha = FadeInEaseMethod(tFixed(), tFixed(1), t / WRONG_ANSWER_FADE_UP_TIME);
        else
        {
            tintFadingOut = true;
            // The time past the fade in carries on into the fade out.
            tintFadeTime -= int(WRONG_ANSWER_FADE_UP_TIME);
            alpha = FadeInEaseMethod(tFixed(), tFixed(1), tFixed(1));
        }
    }
    else if (t < WRONG_ANSWER_FADE_DOWN_TIME)
        alpha = FadeOutEaseMethod(tFixed(1), tFixed(), t / WRONG_ANSWER_FADE_DOWN_TIME);
    else
    {
        tintFadeActive = false;
        over = true;
        show(wrongTint, false);
        alpha = FadeOutEaseMethod(tFixed(1), tFixed(), tFixed(1));
    }
    setTintAlpha(alpha);
    tintFadeTime += int(elapsed);
    return over;
}

void RudPotionScene::setTintAlpha(tFixed alpha)
{
    // tintColor keeps the current value, and only its alpha changes, so the colour set in load()
    // stays.
    tintColor.a = alpha > tFixed(1) ? tFixed(1) : alpha;
    if (tintAlphaState)
        tintAlphaState->constantColor = tintColor;
}

// Picks the blinkers that point at the parts of the equation. Number types use the term blinkers
// for known numbers, because the slots there hold hidden pictures.
std::vector<BlinkControllerPtr> RudPotionScene::givenPartBlinkers(const PotionQuestion& question) const
{
    const auto term = [this](int k) { return equationBlinkers.at(std::size_t(k)); };
    const auto slot = [this](int k) { return slotBlinkers.at(std::size_t(k)); };
    switch (question.questionType)
    {
    // Slot 2 holds the "?" of type 2, and slot 4 that of type 3, so the "?" blinks together with
    // the one known number.
    case 2: return {slot(2), term(2)};
    case 3: return {term(1), slot(4)};
    case 6:
    case 8: return {term(1), term(2)};
    case 7:
    case 9: return {term(1), term(3)};
    case 10:
    case 11:
    {
        std::vector<BlinkControllerPtr> terms;
        for (int k = 0; k < PotionQuestion::kTerms; ++k)
            if (k != question.unknownTerm)
                terms.push_back(term(k));
        return terms;
    }
    // Types 0, 1, 4 and 5 blink each filled slot apart from the equal sign; type 0 has two, the
    // picture and the "?".
    default:
    {
        std::vector<BlinkControllerPtr> slots;
        for (const BlinkControllerPtr& blinker : slotBlinkers)
            if (blinker)
                slots.push_back(blinker);
        return slots;
    }
    }
}

void RudPotionScene::blink(const BlinkControllerPtr& blinker, bool on)
{
    if (!blinker)
        return;
    if (on)
        blinker->play();
    else
        blinker->stop();
}

// Terms 0 and 1 stand left of the equal sign and 2 and 3 right of it, so the side without the
// unknown is fully known.
void RudPotionScene::knownSide(const PotionQuestion& question, int& first, int& second)
{
    if (question.unknownTerm <= 1)
        first = 2, second = 3;
    else
        first = 0, second = 1;
}

// Moves the hint on by one step, where finished counts the steps already done. Each step first
// stops what the one before started, so steps must come in order. Types 0 to 5 have no such hint.
void RudPotionScene::pointSum(const PotionQuestion& question, int finished)
{
    const int type = question.questionType;
    const auto term = [this](int k) { return equationBlinkers.at(std::size_t(k)); };
    const BlinkControllerPtr& q = questionMarkBlinker;
    int first = 0;
    int second = 0;
    // Flipping the lowest bit swaps 0 with 1 and 2 with 3, so an unknown term 1 has partner 0.
    knownSide(question, first, second);
    // The other term on the side of the "?".
    const int partner = question.unknownTerm ^ 1;
    if (PotionQuestion::among(type, {6, 7, 8, 9}))
    {
        // Types 6 and 8 have the "?" in term 3 and 7 and 9 in term 2, so the known number beside
        // it is the other of the two.
        const int given = PotionQuestion::among(type, {6, 8}) ? 2 : 3;
        switch (finished)
        {
        case 0: play(term(1)); break;
        case 1:
            stop(term(1));
            play(q);
            break;
        case 2:
            stop(q);
            play(term(given));
            break;
        case 3:
            stop(term(given));
            play(term(1));
            break;
        default: break;
        }
    }
    else if (type == 10 || type == 11)
    {
        switch (finished)
        {
        case 0:
            play(term(first));
            play(term(second));
            break;
        // Step 1 has no case of its own, so both terms of the known side go on blinking through
        // it.
        case 2:
            stop(term(first));
            stop(term(second));
            play(q);
            break;
        case 3:
            // Stopped and played again so that the "?" starts over together with its partner.
            stop(q);
            play(q);
            play(term(partner));
            break;
        // Goes back to the known side, which then blinks until stopPointingSum.
        case 4:
            stop(q);
            stop(term(partner));
            play(term(first));
            play(term(second));
            break;
        default: break;
        }
    }
}

// Stops whatever pointSum may have started, so it can be called after any step.
void RudPotionScene::stopPointingSum(const PotionQuestion& question)
{
    const int type = question.questionType;
    const auto term = [this](int k) { return equationBlinkers.at(std::size_t(k)); };
    if (PotionQuestion::among(type, {6, 7, 8, 9}))
    {
        stop(term(1));
        stop(term(PotionQuestion::among(type, {6, 8}) ? 2 : 3));
        stop(questionMarkBlinker);
    }
    else if (type == 10 || type == 11)
    {
        stop(questionMarkBlinker);
        // The known side and the partner together are all terms but the unknown one, so this loop
        // covers each step.
        for (int k = 0; k < PotionQuestion::kTerms; ++k)
            if (k != question.unknownTerm)
                stop(term(k));
    }
}

} // namespace Vandrel
