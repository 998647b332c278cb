/*
 * Logs the title's start on construction and its exit on destruction, through LogEvent's enter and
 * exit.
 */
#include "Vandrel/Framework/TitleLogEvent.h"

#include "CLogFile.h"
#include "CSystemData.h"
#include "LogDataSarvo.h"
#include "NRX/CMetaInfo.h"

namespace Vandrel
{

TitleLogEvent::TitleLogEvent() { enter(); }

// Must be called here: in the base destructor this class's onExit could no longer be reached.
// After an earlier exit it does nothing.
TitleLogEvent::~TitleLogEvent() { exit(ExitReason::Left); }

void TitleLogEvent::onEnter()
{
    const NRX::CMetaInfo meta(CSystemData::Instance()->GetCurrentTitlePath());
    const Glib::ustring partNumber = meta.GetPartNumber();
    const Glib::ustring packageVersion = meta.GetPackageVersion();
    CLogFile::Instance()->Append(
        LogData::Sarvo::CTitleStart(meta.GetProductId(), partNumber.c_str(), packageVersion.c_str(), 1));
}

void TitleLogEvent::onExit(ExitReason::Type reason)
{
    CLogFile::Instance()->Append(LogData::Sarvo::CTitleExit(reason == ExitReason::Left ? 3 : 1));
}

} // namespace Vandrel
