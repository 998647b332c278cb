#pragma once
// StreamTraceListener writes each accepted message to a standard stream, followed by a
// line end, and flushes so that nothing is lost when an assertion aborts next.

#include "Vandrel/Foundation/TraceListener.h"

#include <ostream>

namespace Vandrel
{

class StreamTraceListener : public TraceListener
{
public:
    // The stream must outlive the listener (Debug keeps listeners to program end).
    StreamTraceListener(std::ostream& stream, unsigned mask);

protected:
    void writeMessage(const std::string& message) override;

private:
    std::ostream& stream;
};

} // namespace Vandrel
