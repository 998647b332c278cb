/*
 * Logs a named game area for as long as the object lives, with a start record and an exit record.
 */
#include "Vandrel/Framework/GameAreaLogEvent.h"

#include "CLogFile.h"
#include "LogDataSarvo.h"

namespace Vandrel
{

// Called here because a base constructor could not yet reach this class's onEnter().
GameAreaLogEvent::GameAreaLogEvent(std::string const& name) : name(name) { enter(); }

GameAreaLogEvent::~GameAreaLogEvent() { exit(ExitReason::Left); }

void GameAreaLogEvent::onEnter() { CLogFile::Instance()->Append(LogData::Sarvo::CGameAreaStart(name.c_str())); }

void GameAreaLogEvent::onExit(ExitReason::Type) { CLogFile::Instance()->Append(LogData::Sarvo::CGameAreaExit()); }

} // namespace Vandrel
