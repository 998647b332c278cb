#pragma once
// TitleLogEvent logs the title as a whole: its start at construction, with the product
// id, part number and package version from the running title's metadata, and its exit.
// The exit record says 1 for a quit from the main menu and 3 when the title was left
// otherwise (the event destroyed still entered).

#include "Vandrel/Framework/LogEvent.h"

namespace Vandrel
{

class TitleLogEvent : public LogEvent
{
public:
    TitleLogEvent();
    ~TitleLogEvent() override;

protected:
    void onEnter() override;
    void onExit(ExitReason::Type reason) override;
};

} // namespace Vandrel
