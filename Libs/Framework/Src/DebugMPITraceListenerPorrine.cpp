#include "Vandrel/Framework/DebugMPITraceListener.h"

namespace Vandrel
{

namespace
{
const unsigned short kDebugModule = 4;
}

DebugMPITraceListener::DebugMPITraceListener(unsigned mask) : TraceListener(mask), debugMPI(kDebugModule)
{
    debugMPI.SetDebugLevel(convertDebugLevel(mask));
}

Tovarin::Quenta::tDebugLevel DebugMPITraceListener::convertDebugLevel(unsigned) { return 4; }

void DebugMPITraceListener::writeMessage(const std::string& message)
{
    // The text goes through "%s": a percent sign in it is printed, never interpreted. A
    // message without a line end gets one, so that the next message starts a line.
    const bool ended = !message.empty() && message.back() == '\n';
    debugMPI.DebugOut(convertDebugLevel(0), "%s%s", message.c_str(), ended ? "" : "\n");
}

} // namespace Vandrel
