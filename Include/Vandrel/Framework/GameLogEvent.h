#pragma once
// GameLogEvent logs a game by name: its start at construction and its exit (the reason
// is not recorded).

#include "Vandrel/Framework/LogEvent.h"

#include <string>

namespace Vandrel
{

class GameLogEvent : public LogEvent
{
public:
    explicit GameLogEvent(std::string const& name);
    ~GameLogEvent() override;

protected:
    void onEnter() override;
    void onExit(ExitReason::Type reason) override;

private:
    std::string name;
};

} // namespace Vandrel
