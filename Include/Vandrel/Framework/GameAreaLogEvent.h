#pragma once
// GameAreaLogEvent logs a game area by name: its start at construction and its exit (the reason
// is not recorded).

#include "Vandrel/Framework/LogEvent.h"

#include <string>

namespace Vandrel
{

class GameAreaLogEvent : public LogEvent
{
public:
    explicit GameAreaLogEvent(std::string const& name);
    ~GameAreaLogEvent() override;

protected:
    void onEnter() override;
    void onExit(ExitReason::Type reason) override;

private:
    std::string name;
};

} // namespace Vandrel
