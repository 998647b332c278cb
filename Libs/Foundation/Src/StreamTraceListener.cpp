/*
 * Writes each accepted message as a flushed line to a stream it only refers to, so the stream must
 * outlive it.
 */
#include "Vandrel/Foundation/StreamTraceListener.h"

namespace Vandrel
{

StreamTraceListener::StreamTraceListener(std::ostream& stream, unsigned mask) : TraceListener(mask), stream(stream) {}

void StreamTraceListener::writeMessage(const std::string& message) { stream << message << std::endl; }

} // namespace Vandrel
