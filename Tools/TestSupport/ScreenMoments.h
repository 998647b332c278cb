#pragma once
// ScreenMoments records the moments a game screen raises (ScreenEvents), as a script
// watching the screen hears them: the questions asked, the answers judged, the steps
// entered and the rounds' outcomes. It must outlive the screen's events or the screen.

#include "Vandrel/Shell/ScreenEvents.h"

#include <algorithm>
#include <vector>

struct ScreenMoments
{
    void watch(Vandrel::ScreenEvents& events)
    {
        using namespace Vandrel;
        events.questionAsked += Event<void, const ScreenEvents::Question&>::fromMethod(this, &ScreenMoments::asked);
        events.answerJudged += Event<void, const ScreenEvents::Judgement&>::fromMethod(this, &ScreenMoments::judged);
        events.stepEntered += Event<void, int>::fromMethod(this, &ScreenMoments::entered);
        events.roundEnded += Event<void, const RoundOutcome&>::fromMethod(this, &ScreenMoments::ended);
    }
    void asked(const Vandrel::ScreenEvents::Question& question) { questions.push_back(question); }
    void judged(const Vandrel::ScreenEvents::Judgement& judgement) { judgements.push_back(judgement); }
    void entered(int step) { steps.push_back(step); }
    void ended(const Vandrel::RoundOutcome& outcome)
    {
        outcomes.push_back(outcome);
        scores.push_back(outcome.score);
    }
    bool wasEntered(int step) const { return std::find(steps.begin(), steps.end(), step) != steps.end(); }

    std::vector<Vandrel::ScreenEvents::Question> questions;
    std::vector<Vandrel::ScreenEvents::Judgement> judgements;
    std::vector<int> steps;
    std::vector<Vandrel::RoundOutcome> outcomes;
    std::vector<float> scores;
};
