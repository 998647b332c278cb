/*
 * Writes each debug trace message to the log file as a CDebugInfo entry.
 */
#include "Vandrel/Framework/ZQPorrineDebugTraceListener.h"

#include "CLogFile.h"
#include "LogDataSarvo.h"

namespace Vandrel
{

void ZQPorrineDebugTraceListener::writeMessage(const std::string& message)
{
    CLogFile::Instance()->Append(LogData::Sarvo::CDebugInfo(0, message.c_str()));
}

} // namespace Vandrel
