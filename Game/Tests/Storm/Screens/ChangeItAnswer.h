#pragma once
// ChangeItAnswer answers the coin popup right, as a child who reads the question: while
// the popup waits for an answer it drags the largest bank coin that still fits into the
// change area, takes a coin back out when the change is over or the bank's coins shown
// cannot make up the rest, and touches OK once the change is right. One press a call. Then it
// checks that each question asked was closed once and answered right at most once.

#include "GameBench.h"

#include "Vandrel/Store/ChangeItLevels.h"
#include "Vandrel/Store/ChangeItPopup.h"

class ChangeItAnswer
{
public:
    // True when it pressed something (the popup then needs a few frames).
    static bool step(GameBench& bench, Vandrel::ChangeItPopup& popup)
    {
        using Vandrel::ChangeItLevels;
        if (!popup.isOpen() || popup.state() != Vandrel::ChangeItPopup::StateWaitForAnswer || !popup.isSettled())
            return false;
        const int missing = popup.asked().expectedTotal() - popup.changeGiven();
        if (missing == 0)
        {
            if (!popup.ok() || popup.ok()->cullMode == Vandrel::Spatial::CullHidden)
                return false;
            bench.touchObject(*popup.ok());
            return true;
        }
        if (missing > 0 && bankMakes(popup, missing))
            for (int type = ChangeItLevels::kCoinCount; type-- > 0;)
            {
                if (ChangeItLevels::kCoinValues[type] > missing)
                    continue;
                const Vandrel::DraggableButtonPtr coin = topShown(popup.stacksInBank()[std::size_t(type)], false);
                if (!coin)
                    continue;
                bench.drag(bench.screenPointOf(*coin), bench.screenPointOf(*popup.dropArea()), 1);
                return true;
            }
        // Over, or the bank cannot make up the rest: a coin of the child's own back to the
        // bank, until it can (a coin taken out and laid in again would go round forever).
        for (const std::vector<Vandrel::DraggableButtonPtr>& stack : popup.stacksInChange())
            if (const Vandrel::DraggableButtonPtr coin = topShown(stack, true))
            {
                bench.drag(bench.screenPointOf(*coin), bench.screenPointOf(*popup.bankArea()), 1);
                return true;
            }
        return false;
    }

    // Each question's activity ("GCG") exited once before the next was asked, with one
    // correct answer at most; `asked` gets the questions asked, `closed` those exited.
    static testing::AssertionResult questionsOnce(const GameBench& bench, int& asked, int& closed)
    {
        asked = closed = 0;
        bool open = false;
        int correct = 0;
        for (const Json::Value& record : bench.log())
        {
            const std::string type = record["record"].asString();
            if (type == "ActivityStart")
            {
                if (record["activity"].asString() != "GCG")
                    continue;
                if (open)
                    return testing::AssertionFailure() << "change question " << asked << " asked over one still open";
                open = true;
                correct = 0;
                ++asked;
            }
            else if (type == "ActivityExit" && open)
            {
                open = false;
                ++closed;
            }
            else if (type == "ActivityExit")
                return testing::AssertionFailure() << "a second exit record after change question " << asked;
            else if (type == "CorrectAnswer" && ++correct > 1)
                return testing::AssertionFailure() << "change question " << asked << " answered right twice";
        }
        return testing::AssertionSuccess();
    }

private:
    // The bank's coins shown make up `amount`, the largest that fits first, as step lays them.
    static bool bankMakes(const Vandrel::ChangeItPopup& popup, int amount)
    {
        using Vandrel::ChangeItLevels;
        for (int type = ChangeItLevels::kCoinCount; type-- > 0;)
            for (const Vandrel::DraggableButtonPtr& coin : popup.stacksInBank()[std::size_t(type)])
                if (coin->cullMode != Vandrel::Spatial::CullHidden && ChangeItLevels::kCoinValues[type] <= amount)
                    amount -= ChangeItLevels::kCoinValues[type];
        return amount == 0;
    }
    // The top coin shown of a stack that can be dragged; in the change area, not one laid
    // there before the child started.
    static Vandrel::DraggableButtonPtr topShown(const std::vector<Vandrel::DraggableButtonPtr>& stack, bool change)
    {
        for (auto coin = stack.rbegin(); coin != stack.rend(); ++coin)
            if ((*coin)->cullMode != Vandrel::Spatial::CullHidden && (*coin)->draggable &&
                !(change && ((*coin)->tag & Vandrel::ChangeItPopup::kPreplaced)))
                return *coin;
        return Vandrel::DraggableButtonPtr();
    }
};
