/*
 * Turns the life of an activity into records in the shared log file. Construction enters the
 * activity and destruction exits it with the reason Left, so the object's lifetime brackets the
 * activity. Answers, hints, level changes and pauses are appended as they are reported, and
 * answers and hints carry the current questionID.
 */
#include "Vandrel/Framework/ActivityLogEvent.h"

#include "CLogFile.h"
#include "LogDataSarvo.h"

namespace Vandrel
{

using namespace LogData::Sarvo;

ActivityLogEvent::ActivityLogEvent(std::string const& activity, std::string const& second, std::string const& third)
    : questionID(0), exitValue(0), activity(activity), second(second), third(third)
{
    // Comes after the initialisers because the start record is built from the three strings.
    enter();
}

ActivityLogEvent::~ActivityLogEvent() { exit(ExitReason::Left); }

void ActivityLogEvent::onEnter()
{
    CLogFile::Instance()->Append(CActivityStart(activity.c_str(), second.c_str(), third.c_str()));
}

void ActivityLogEvent::onExit(ExitReason::Type reason)
{
    // Writes exitValue as it stands now, 0 unless it was changed. Only the low byte of the reason
    // is kept, so 0x101 would be logged as 0x01.
    CLogFile::Instance()->Append(CActivityExit(exitValue, static_cast<unsigned char>(reason & 0xff)));
}

void ActivityLogEvent::correctAnswer(std::string const& a, std::string const& b)
{
    // The record takes b before a, the reverse of the parameters; all three answer methods share
    // this order.
    CLogFile::Instance()->Append(CCorrectAnswer(questionID, b.c_str(), a.c_str()));
}

void ActivityLogEvent::semiCorrectAnswer(std::string const& a, std::string const& b)
{
    CLogFile::Instance()->Append(CSemiCorrectAnswer(questionID, b.c_str(), a.c_str()));
}

void ActivityLogEvent::wrongAnswer(std::string const& a, std::string const& b)
{
    CLogFile::Instance()->Append(CWrongAnswer(questionID, b.c_str(), a.c_str()));
}

void ActivityLogEvent::requestHint(std::string const& text)
{
    CLogFile::Instance()->Append(CHintRequest(questionID, text.c_str()));
}

void ActivityLogEvent::levelUp(std::string const& text) { CLogFile::Instance()->Append(CLevelUp(text.c_str())); }

void ActivityLogEvent::levelDown(std::string const& text) { CLogFile::Instance()->Append(CLevelDown(text.c_str())); }

void ActivityLogEvent::pauseEvent() { CLogFile::Instance()->Append(CActivityPause()); }

void ActivityLogEvent::unpauseEvent() { CLogFile::Instance()->Append(CActivityUnpause()); }

} // namespace Vandrel
