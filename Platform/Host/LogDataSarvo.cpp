/*
 * Builds the log records for the course of a title, its games, areas and activities, and for
 * answers, hints, levels, achievements and debug messages. Each constructor hands CLogData the
 * record's type name and adds its arguments under fixed keys; there is no other logic here.
 */
#include "LogDataSarvo.h"

namespace LogData
{
namespace Sarvo
{

CTitleStart::CTitleStart(unsigned long productId, const char* partNumber, const char* packageVersion,
                         unsigned char flags)
    : CLogData("TitleStart")
{
    // The cast gives a signed 64-bit number, so a 32-bit value such as 4294967295 stays positive.
    AddNumber("productId", int64_t(productId));
    AddText("partNumber", partNumber);
    AddText("packageVersion", packageVersion);
    AddNumber("flags", flags);
}

CTitleExit::CTitleExit(unsigned char reason) : CLogData("TitleExit") { AddNumber("reason", reason); }

CGameStart::CGameStart(const char* name) : CLogData("GameStart") { AddText("name", name); }

// Carries the type name alone; the record does not say which game ended.
CGameExit::CGameExit() : CLogData("GameExit") {}

CGameAreaStart::CGameAreaStart(const char* name) : CLogData("GameAreaStart") { AddText("name", name); }

CGameAreaExit::CGameAreaExit() : CLogData("GameAreaExit") {}

// The last two arguments go under the neutral keys text1 and text2, the same keys that the answer
// records use.
CActivityStart::CActivityStart(const char* activity, const char* second, const char* third) : CLogData("ActivityStart")
{
    AddText("activity", activity);
    AddText("text1", second);
    AddText("text2", third);
}

// The value is signed and may be negative; the reason is an unsigned byte, 0 to 255.
CActivityExit::CActivityExit(long value, unsigned char reason) : CLogData("ActivityExit")
{
    AddNumber("value", value);
    AddNumber("reason", reason);
}

CActivityPause::CActivityPause() : CLogData("ActivityPause") {}

CActivityUnpause::CActivityUnpause() : CLogData("ActivityUnpause") {}

// The shared body of the three answer records: the derived class supplies the type name, which is
// all that tells them apart, so a key changed here changes in all three.
CAnswerRecord::CAnswerRecord(const char* type, unsigned long question, const char* text1, const char* text2)
    : CLogData(type)
{
    AddNumber("question", int64_t(question));
    AddText("text1", text1);
    AddText("text2", text2);
}

CCorrectAnswer::CCorrectAnswer(unsigned long question, const char* text1, const char* text2)
    : CAnswerRecord("CorrectAnswer", question, text1, text2)
{
}

CSemiCorrectAnswer::CSemiCorrectAnswer(unsigned long question, const char* text1, const char* text2)
    : CAnswerRecord("SemiCorrectAnswer", question, text1, text2)
{
}

CWrongAnswer::CWrongAnswer(unsigned long question, const char* text1, const char* text2)
    : CAnswerRecord("WrongAnswer", question, text1, text2)
{
}

// Uses the same question key as the answers, but its single text goes under text, not text1.
CHintRequest::CHintRequest(unsigned long question, const char* text) : CLogData("HintRequest")
{
    AddNumber("question", int64_t(question));
    AddText("text", text);
}

CLevelUp::CLevelUp(const char* level) : CLogData("LevelUp") { AddText("level", level); }

CLevelDown::CLevelDown(const char* level) : CLogData("LevelDown") { AddText("level", level); }

CAchievementEarned::CAchievementEarned(unsigned short achievement) : CLogData("AchievementEarned")
{
    AddNumber("achievement", achievement);
}

CDebugInfo::CDebugInfo(unsigned short code, const char* message) : CLogData("DebugInfo")
{
    AddNumber("code", code);
    AddText("message", message);
}

} // namespace Sarvo
} // namespace LogData
