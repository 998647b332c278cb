#pragma once
// DebugMPITraceListener prints each message it accepts on the device's debug output,
// verbatim (a message is never used as a format), ending the line if the message does
// not. The application installs one for errors and warnings.

#include "Vandrel/Foundation/TraceListener.h"

#include "CDebugMPI.h"

namespace Vandrel
{

class DebugMPITraceListener : public TraceListener
{
public:
    explicit DebugMPITraceListener(unsigned mask);

    // Every trace level maps to the device's level 4.
    static Tovarin::Quenta::tDebugLevel convertDebugLevel(unsigned level);

protected:
    void writeMessage(const std::string& message) override;

private:
    Tovarin::Quenta::CDebugMPI debugMPI;
};

} // namespace Vandrel
