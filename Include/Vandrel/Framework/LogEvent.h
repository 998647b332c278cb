#pragma once
// LogEvent is a span of the usage log with a start record and an exit record, each
// written at most once: enter() writes the start, exit(reason) the end. Subclasses
// write their own records; their destructors call exit(ExitReason::Left), so an event
// still entered when it is dropped records that the screen was left.

#include "Vandrel/Framework/ExitReason.h"

namespace Vandrel
{

class LogEvent
{
public:
    LogEvent() : entered(false) {}
    virtual ~LogEvent() = default;

    LogEvent(const LogEvent&) = delete;
    LogEvent& operator=(const LogEvent&) = delete;

    void enter();
    void exit(ExitReason::Type reason);
    bool isEntered() const { return entered; }

protected:
    virtual void onEnter() = 0;
    virtual void onExit(ExitReason::Type reason) = 0;

private:
    bool entered;
};

} // namespace Vandrel
