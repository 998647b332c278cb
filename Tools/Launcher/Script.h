#pragma once
// A launcher script: the timed input, waits, screenshots and end of a scripted
// run, one command a line (the format is in README.md). Parsing checks every
// line and reports the first bad one with its line number.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct ScriptCommand
{
    enum class Kind
    {
        Touch,         // touchState, x, y
        TouchNamed,    // touchState, text: the name of what is touched, found on the screen
        DragNamed,     // text: the name dragged onto; count: this move's step of z steps
        Button,        // mask, down
        Accelerometer, // x, y, z
        MicrophoneHeard,
        MicrophoneFeed, // text: the WAV file heard by captures started from now on
        Focus,          // down: true when gained
        WaitFrames,     // count
        WaitMs,         // count
        WaitState,      // text: state name; count: frames before it times out
        WaitQuiet,      // count: frames before it times out
        WaitRecord,     // text: record name; fields to match and keep; count: frames before it times out
        Repeat,         // count, or text: the variable holding it, plus x; jump: the command after its `end`
        RepeatUntil,    // text and fields: the record that ends it; count: the most rounds; jump: past its `end`
        RepeatEnd,      // jump: its `repeat`
        IfRecord,       // text and fields: the record; count: frames it waits for it; jump: past its `end`
        IfEnd,
        Screenshot, // text: file
        Quit,
    };

    Kind kind = Kind::Quit;
    int line = 0;
    uint16_t touchState = 0;
    int32_t x = 0, y = 0, z = 0;
    uint32_t mask = 0;
    bool down = false;
    uint32_t count = 0;
    std::string text;
    // `wait record`: the fields a record must have (a value "$name" is the variable's
    // value when the wait starts), and the fields kept as variables (field, variable).
    std::vector<std::pair<std::string, std::string>> fields;
    std::vector<std::pair<std::string, std::string>> keeps;
    size_t jump = 0;
};

class Script
{
public:
    static const uint32_t kDefaultStateTimeoutFrames = 600;
    static const uint32_t kDefaultQuietTimeoutFrames = 600;
    static constexpr uint32_t kDefaultRecordTimeoutFrames = 600;
    static constexpr uint32_t kDefaultUntilRounds = 100;
    // `drag`: the moves between the finger's down and its lift, one frame each.
    static constexpr uint32_t kDragMoves = 4;

    // Parses `text`; on a bad line returns false with "<name>:<line>: <reason>" in `error`.
    static bool parse(const std::string& text, const std::string& name, Script& script, std::string& error);
    // Reads and parses the file at `path`.
    static bool load(const std::string& path, Script& script, std::string& error);

    std::vector<ScriptCommand> commands;
};
