#pragma once
// The family of usage-log records a title writes: title, game, game area and
// activity start and exit, pauses, answers, hints, level changes, achievements
// and debug information. Each is a CLogData whose constructor takes the
// record's values in the order the log keeps them; the records are kept
// together here because each is nothing but its constructor.

#include "CLogData.h"

namespace LogData
{
namespace Sarvo
{

class CTitleStart : public CLogData
{
public:
    CTitleStart(unsigned long productId, const char* partNumber, const char* packageVersion, unsigned char flags);
};

class CTitleExit : public CLogData
{
public:
    explicit CTitleExit(unsigned char reason);
};

class CGameStart : public CLogData
{
public:
    explicit CGameStart(const char* name);
};

class CGameExit : public CLogData
{
public:
    CGameExit();
};

class CGameAreaStart : public CLogData
{
public:
    explicit CGameAreaStart(const char* name);
};

class CGameAreaExit : public CLogData
{
public:
    CGameAreaExit();
};

class CActivityStart : public CLogData
{
public:
    CActivityStart(const char* activity, const char* second, const char* third);
};

class CActivityExit : public CLogData
{
public:
    CActivityExit(long value, unsigned char reason);
};

class CActivityPause : public CLogData
{
public:
    CActivityPause();
};

class CActivityUnpause : public CLogData
{
public:
    CActivityUnpause();
};

// The fields the three answer records share.
class CAnswerRecord : public CLogData
{
protected:
    CAnswerRecord(const char* type, unsigned long question, const char* text1, const char* text2);
};

class CCorrectAnswer : public CAnswerRecord
{
public:
    CCorrectAnswer(unsigned long question, const char* text1, const char* text2);
};

class CSemiCorrectAnswer : public CAnswerRecord
{
public:
    CSemiCorrectAnswer(unsigned long question, const char* text1, const char* text2);
};

class CWrongAnswer : public CAnswerRecord
{
public:
    CWrongAnswer(unsigned long question, const char* text1, const char* text2);
};

class CHintRequest : public CLogData
{
public:
    CHintRequest(unsigned long question, const char* text);
};

class CLevelUp : public CLogData
{
public:
    explicit CLevelUp(const char* level);
};

class CLevelDown : public CLogData
{
public:
    explicit CLevelDown(const char* level);
};

class CAchievementEarned : public CLogData
{
public:
    explicit CAchievementEarned(unsigned short achievement);
};

class CDebugInfo : public CLogData
{
public:
    CDebugInfo(unsigned short code, const char* message);
};

} // namespace Sarvo
} // namespace LogData
