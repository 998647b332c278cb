#pragma once
// RepeatType says how a controller maps its accumulated time into [minTime, maxTime].

namespace Vandrel
{

class RepeatType
{
public:
    enum Type
    {
        Forward = 0,        // forward once, then hold at maxTime
        Backward = 1,       // backward once, then hold at minTime
        ForwardAndBack = 2, // forward once and back once, then hold at minTime
        Repeat = 3          // forward, wrapping round by maxTime
    };
};

} // namespace Vandrel
