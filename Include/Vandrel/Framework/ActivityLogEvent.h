#pragma once
// ActivityLogEvent logs one activity (a round of a mini-game): its start at construction,
// then its answers, hints, level changes and its exit. Answer, hint and level records are
// written at once, whether or not the event is still entered.

#include "Vandrel/Framework/LogEvent.h"

#include <cstdint>
#include <string>

namespace Vandrel
{

class ActivityLogEvent : public LogEvent
{
public:
    // Writes the start record with the three texts.
    ActivityLogEvent(std::string const& activity, std::string const& second, std::string const& third);
    ~ActivityLogEvent() override;

    // The records receive `b` before `a`.
    void correctAnswer(std::string const& a, std::string const& b);
    void semiCorrectAnswer(std::string const& a, std::string const& b);
    void wrongAnswer(std::string const& a, std::string const& b);
    void requestHint(std::string const& text);
    void levelUp(std::string const& text);
    void levelDown(std::string const& text);

    static void pauseEvent();
    static void unpauseEvent();

    std::uint32_t questionID; // written into answer and hint records
    std::int32_t exitValue;   // first field of the exit record

protected:
    void onEnter() override;
    void onExit(ExitReason::Type reason) override;

private:
    std::string activity;
    std::string second;
    std::string third;
};

} // namespace Vandrel
