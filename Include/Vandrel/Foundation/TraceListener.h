#pragma once
// TraceListener is a sink for Debug's messages. Each message carries level bits
// (DebugLevel); a listener accepts a message
// when the level shares a bit with its mask. Messages arrive unchanged: no prefix,
// time stamp or line end is added on the way.

#include "Vandrel/Foundation/DebugLevel.h"

#include <string>

namespace Vandrel
{

class TraceListener
{
public:
    explicit TraceListener(unsigned mask) : mask(mask) {}
    virtual ~TraceListener() = default;

    void write(const std::string& message, unsigned level)
    {
        if (level & mask)
            writeMessage(message);
    }

    unsigned getMask() const { return mask; }

protected:
    virtual void writeMessage(const std::string& message) = 0;

private:
    unsigned mask;
};

} // namespace Vandrel
