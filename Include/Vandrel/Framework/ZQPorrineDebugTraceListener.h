#pragma once
// ZQPorrineDebugTraceListener turns each message it accepts into a debug-information
// record of the device's usage log. The application installs one with the error mask,
// so failed assertions are recorded. Messages may come from any thread.

#include "Vandrel/Foundation/TraceListener.h"

namespace Vandrel
{

class ZQPorrineDebugTraceListener : public TraceListener
{
public:
    explicit ZQPorrineDebugTraceListener(unsigned mask) : TraceListener(mask) {}

protected:
    void writeMessage(const std::string& message) override;
};

} // namespace Vandrel
