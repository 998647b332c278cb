#pragma once
// The interface effects built into the audio player, played by AudioPlayer::playSfx.

namespace Vandrel
{

class BaseAudio
{
public:
    enum Type
    {
        WrongAnswer = 0,
        Select = 1,
        CorrectAnswer = 2,
        AchievementNotification = 3,
        LimitReached = 4,
        Home = 5,
        HintButton = 6,
    };

    // The effect's file name, or "" for a value that names no effect.
    static const char* getFileName(int type);
};

} // namespace Vandrel
