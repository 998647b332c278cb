/*
 * Logs a named game for as long as the object lives, with a start record and an exit record.
 */
#include "Vandrel/Framework/GameLogEvent.h"

#include "CLogFile.h"
#include "LogDataSarvo.h"

namespace Vandrel
{

GameLogEvent::GameLogEvent(std::string const& name) : name(name) { enter(); }

// Called here because a base destructor could no longer reach this class's onExit().
GameLogEvent::~GameLogEvent() { exit(ExitReason::Left); }

void GameLogEvent::onEnter() { CLogFile::Instance()->Append(LogData::Sarvo::CGameStart(name.c_str())); }

void GameLogEvent::onExit(ExitReason::Type) { CLogFile::Instance()->Append(LogData::Sarvo::CGameExit()); }

} // namespace Vandrel
