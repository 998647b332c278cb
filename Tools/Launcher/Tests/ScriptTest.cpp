/*
 * Checks how a text script becomes a flat list of ScriptCommand records; no command is run here.
 * Most lines give one command, while a tap or a drag unfolds into several that share one line
 * number. Blocks such as repeat and if stay in the same flat list and are tied together by jump
 * indices into it. A script that is refused gives an error starting with the file name, followed
 * by the line number where a line is at fault.
 */
#include "Script.h"

#include <gtest/gtest.h>

typedef ScriptCommand::Kind Kind;

TEST(Script, ParsesEveryCommand)
{
    Script script;
    std::string error;
    ASSERT_TRUE(Script::parse("# a bug report\n"
                              "\n"
                              "touch down 10 -20\n"
                              "  touch move 32767 -32768   # trailing comment\n"
                              "touch up 0 0\n"
                              "button down 0x10\n"
                              "button up hint\n"
                              "accelerometer -2147483648 0 2147483647\n"
                              "microphone heard\n"
                              "microphone feed sounds/clap.wav\n"
                              "focus lost\n"
                              "focus gained\n"
                              "wait frames 0\n"
                              "wait ms 250\n"
                              "wait state StudioLogoState\n"
                              "wait state Vandrel.MainMenuState 90\n"
                              "screenshot menu.png\n"
                              "quit\n"
                              "wait quiet\n"
                              "wait quiet 2000\n"
                              "tap menu_play\n",
                              "bug.txt", script, error))
        << error;

    // One row per command, in order; a field its kind does not use must be 0, false or empty. The
    // count holds milliseconds for WaitMs and a frame limit for WaitState and WaitQuiet, with a
    // default when the script gives none. A button may be a number or a name: "hint" becomes
    // 0x200. For Focus, down means gained.
    const struct
    {
        Kind kind;
        int line;
        int32_t x, y, z;
        uint32_t mask, count;
        bool down;
        const char* text;
    } expected[] = {
        {Kind::Touch, 3, 10, -20, 0, 0, 0, false, ""},
        {Kind::Touch, 4, 32767, -32768, 0, 0, 0, false, ""},
        {Kind::Touch, 5, 0, 0, 0, 0, 0, false, ""},
        {Kind::Button, 6, 0, 0, 0, 0x10, 0, true, ""},
        {Kind::Button, 7, 0, 0, 0, 0x200, 0, false, ""},
        {Kind::Accelerometer, 8, INT32_MIN, 0, INT32_MAX, 0, 0, false, ""},
        {Kind::MicrophoneHeard, 9, 0, 0, 0, 0, 0, false, ""},
        {Kind::MicrophoneFeed, 10, 0, 0, 0, 0, 0, false, "sounds/clap.wav"},
        {Kind::Focus, 11, 0, 0, 0, 0, 0, false, ""},
        {Kind::Focus, 12, 0, 0, 0, 0, 0, true, ""},
        {Kind::WaitFrames, 13, 0, 0, 0, 0, 0, false, ""},
        {Kind::WaitMs, 14, 0, 0, 0, 0, 250, false, ""},
        {Kind::WaitState, 15, 0, 0, 0, 0, Script::kDefaultStateTimeoutFrames, false, "StudioLogoState"},
        {Kind::WaitState, 16, 0, 0, 0, 0, 90, false, "Vandrel.MainMenuState"},
        {Kind::Screenshot, 17, 0, 0, 0, 0, 0, false, "menu.png"},
        {Kind::Quit, 18, 0, 0, 0, 0, 0, false, ""},
        {Kind::WaitQuiet, 19, 0, 0, 0, 0, Script::kDefaultQuietTimeoutFrames, false, ""},
        {Kind::WaitQuiet, 20, 0, 0, 0, 0, 2000, false, ""},
        // A tap: down on the named object, a frame, lifted.
        {Kind::TouchNamed, 21, 0, 0, 0, 0, 0, false, "menu_play"},
        {Kind::WaitFrames, 21, 0, 0, 0, 0, 1, false, ""},
        {Kind::TouchNamed, 21, 0, 0, 0, 0, 0, false, "menu_play"},
    };
    ASSERT_EQ(script.commands.size(), sizeof expected / sizeof expected[0]);
    for (size_t i = 0; i < script.commands.size(); ++i)
    {
        const ScriptCommand& c = script.commands[i];
        // Adds the script line to each failure, since the checks below look the same for every
        // row.
        SCOPED_TRACE(c.line);
        EXPECT_EQ(c.kind, expected[i].kind);
        EXPECT_EQ(c.line, expected[i].line);
        EXPECT_EQ(c.x, expected[i].x);
        EXPECT_EQ(c.y, expected[i].y);
        EXPECT_EQ(c.z, expected[i].z);
        EXPECT_EQ(c.mask, expected[i].mask);
        EXPECT_EQ(c.count, expected[i].count);
        EXPECT_EQ(c.down, expected[i].down);
        EXPECT_EQ(c.text, expected[i].text);
    }
    // The table has no column for touchState, so it is checked by index: 1 while the finger is
    // down or moving, 0 once lifted. Indices 18 and 20 are the two ends of the tap, which
    // otherwise look identical.
    EXPECT_EQ(script.commands[0].touchState, 1);
    EXPECT_EQ(script.commands[1].touchState, 1);
    EXPECT_EQ(script.commands[2].touchState, 0);
    EXPECT_EQ(script.commands[18].touchState, 1);
    EXPECT_EQ(script.commands[20].touchState, 0);
}

// A drag: down on the first object, a frame, moves of a frame each onto the second, a
// frame at rest there, lifted.
TEST(Script, ADragIsAFingerDownStepsOntoItsTargetAndALift)
{
    Script script;
    std::string error;
    ASSERT_TRUE(Script::parse("drag coin_5 to change_area\n", "bug.txt", script, error)) << error;
    std::vector<Kind> kinds;
    for (const ScriptCommand& c : script.commands)
        kinds.push_back(c.kind);
    // Built from kDragMoves, so the test follows a change to the number of steps. With N moves the
    // list holds 2N + 4 commands: two to press, two for each move, and two to rest and lift.
    std::vector<Kind> expected = {Kind::TouchNamed, Kind::WaitFrames};
    for (uint32_t step = 1; step <= Script::kDragMoves; ++step)
        expected.insert(expected.end(), {Kind::DragNamed, Kind::WaitFrames});
    expected.insert(expected.end(), {Kind::WaitFrames, Kind::TouchNamed});
    // Compares the whole sequence first; the indexing further down relies on it.
    ASSERT_EQ(kinds, expected);
    EXPECT_EQ(script.commands.front().text, "coin_5");
    EXPECT_EQ(script.commands.front().touchState, 1);
    EXPECT_EQ(script.commands.back().touchState, 0);
    for (uint32_t step = 1; step <= Script::kDragMoves; ++step)
    {
        // The press and its wait take indices 0 and 1, and each move is followed by a wait, so
        // step 1 is at index 2, step 2 at index 4, and so on.
        const ScriptCommand& move = script.commands[2 * step];
        EXPECT_EQ(move.text, "change_area");
        // Each move carries its own step number in count and the total in z, so on the last one
        // the two are equal.
        EXPECT_EQ(move.count, step);
        EXPECT_EQ(move.z, int32_t(Script::kDragMoves));
    }
}

TEST(Script, ReportsTheFirstBadLineWithItsNumber)
{
    // Limits shown by the rows: touch coordinates stop at 32767, accelerometer values at
    // 2147483647, and a button mask must be non-zero and fit 32 bits. A frame limit of 0 is
    // refused, although "wait frames 0" is allowed. In "wait record" the frame limit comes last,
    // so "5 code=1" fails. A repeat variable may take a signed offset, but it needs a name before
    // the sign and only digits after it.
    const struct
    {
        const char* line;
        const char* error;
    } cases[] = {
        {"tuch down 1 2", "unknown command 'tuch'"},
        {"touch press 1 2", "expected: touch down|move|up <x> <y>"},
        {"touch down 1", "expected: touch down|move|up <x> <y>"},
        {"touch down 1 32768", "touch coordinates must be whole numbers"},
        {"touch down 1.5 2", "touch coordinates must be whole numbers"},
        {"button down", "expected: button down|up <mask>"},
        {"button down 0", "'0' is not a button mask"},
        {"button down start", "'start' is not a button mask"},
        {"button down 0x100000000", "is not a button mask"},
        {"accelerometer 1 2", "expected: accelerometer <x> <y> <z>"},
        {"accelerometer 1 2 2147483648", "accelerometer values must be 32-bit whole numbers"},
        {"microphone", "expected: microphone heard | microphone feed <file.wav>"},
        {"microphone feed", "expected: microphone heard | microphone feed <file.wav>"},
        {"focus away", "expected: focus lost|gained"},
        {"wait", "expected: wait frames <n>"},
        {"wait frames -1", "'-1' is not a count"},
        {"wait frames ten", "'ten' is not a count"},
        {"wait state", "expected: wait frames <n>"},
        {"wait state Menu 0", "'0' is not a number of frames"},
        {"wait quiet 0", "'0' is not a number of frames"},
        {"wait quiet soon", "'soon' is not a number of frames"},
        {"wait quiet 10 20", "expected: wait frames <n>"},
        {"drag coin_5 change_area", "expected: drag <name> to <name>"},
        {"drag coin_5 to", "expected: drag <name> to <name>"},
        {"screenshot", "expected: screenshot <file>"},
        {"quit now", "expected: quit"},
        {"wait record", "expected: wait record <name>"},
        {"wait record code=1", "expected: wait record <name>"},
        {"wait record DebugInfo soon", "expected: wait record <name>"},
        {"wait record DebugInfo 0", "expected: wait record <name>"},
        {"wait record DebugInfo 5 code=1", "expected: wait record <name>"},
        {"wait record DebugInfo keep code", "expected: keep <field> as <variable>"},
        {"wait record DebugInfo keep code as a-b", "expected: keep <field> as <variable>"},
        {"wait record DebugInfo code=$", "'$' is not a variable"},
        {"wait record DebugInfo \"message=open", "a quote is not closed"},
        {"repeat", "expected: repeat <count>"},
        {"repeat -1", "'-1' is not a count"},
        {"repeat $a.b", "'$a.b' is not a variable"},
        {"repeat $a+", "'$a+' is not a variable"},
        {"repeat $+1", "'$+1' is not a variable"},
        {"repeat $a+1x", "'$a+1x' is not a variable"},
        {"end", "'end' without a 'repeat'"},
        {"end now", "expected: end"},
        {"if DebugInfo", "expected: if record <name>"},
        {"if record code=1", "expected: if record <name>"},
        {"if record DebugInfo -1", "expected: if record <name>"},
        {"repeat until", "expected: repeat until record <name>"},
        {"repeat until DebugInfo", "expected: repeat until record <name>"},
        {"repeat until record DebugInfo 0", "expected: repeat until record <name>"},
    };
    for (const auto& c : cases)
    {
        Script script;
        std::string error;
        EXPECT_FALSE(Script::parse(std::string("quit\n# fine\n") + c.line + "\nalso bad\n", "s.txt", script, error))
            << c.line;
        // Position 0 means the message begins with the file name and line, not merely that it
        // contains them.
        EXPECT_EQ(error.find("s.txt:3: "), 0u) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.line << " -> " << error;
        EXPECT_TRUE(script.commands.empty());
    }
}

TEST(Script, AMissingFileIsReported)
{
    Script script;
    std::string error;
    EXPECT_FALSE(Script::load("/nonexistent/script.txt", script, error));
    // The whole message is compared: the path stands without a line number, since no line was
    // read.
    EXPECT_EQ(error, "/nonexistent/script.txt: cannot be read");
}

TEST(Script, WaitsOnRecordsAndRepeatsByWhatTheyKept)
{
    Script script;
    std::string error;
    // The quotes go round the whole name=value word, which lets the value hold spaces.
    ASSERT_TRUE(Script::parse("wait record DebugInfo \"message=fill question asked\" keep code as amount\n"
                              "repeat $amount-1\n"
                              "  repeat 2\n"
                              "    wait frames 1\n"
                              "  end\n"
                              "end\n"
                              "wait record CorrectAnswer question=$id 90\n",
                              "s.txt", script, error))
        << error;
    // Every line here gives exactly one command, so index n is line n + 1 of the script.
    ASSERT_EQ(script.commands.size(), 7u);
    const ScriptCommand& wait = script.commands[0];
    EXPECT_EQ(wait.kind, Kind::WaitRecord);
    EXPECT_EQ(wait.text, "DebugInfo");
    EXPECT_EQ(wait.count, Script::kDefaultRecordTimeoutFrames);
    typedef std::vector<std::pair<std::string, std::string>> Pairs;
    EXPECT_EQ(wait.fields, (Pairs{{"message", "fill question asked"}}));
    // A kept pair is the record's field first, then the variable that receives it.
    EXPECT_EQ(wait.keeps, (Pairs{{"code", "amount"}}));
    // Each repeat jumps past its end when its count is 0; each end back to its repeat.
    EXPECT_EQ(script.commands[1].kind, Kind::Repeat);
    // "$amount-1" is stored in parts, the variable's name in text and the signed offset in x,
    // because the value is not known until a record has been found.
    EXPECT_EQ(script.commands[1].text, "amount");
    EXPECT_EQ(script.commands[1].x, -1);
    // The outer repeat is at index 1 and its end at 5, so it jumps to 6, the command after the
    // end. The inner pair sits at 2 and 4, so its repeat jumps to 5.
    EXPECT_EQ(script.commands[1].jump, 6u);
    EXPECT_EQ(script.commands[2].count, 2u);
    EXPECT_EQ(script.commands[2].jump, 5u);
    EXPECT_EQ(script.commands[4].kind, Kind::RepeatEnd);
    // An end points at the repeat itself, not at the first command inside it, so the count is
    // looked at again before another round.
    EXPECT_EQ(script.commands[4].jump, 2u);
    EXPECT_EQ(script.commands[5].jump, 1u);
    // The variable stays as written, dollar sign included. No earlier line keeps an id, and the
    // script still parses, so names are not checked at this stage.
    EXPECT_EQ(script.commands[6].fields, (Pairs{{"question", "$id"}}));
    EXPECT_EQ(script.commands[6].count, 90u);

    // A repeat left open is named by its own line.
    EXPECT_FALSE(Script::parse("repeat 1\nrepeat 2\nend\nwait frames 1\n", "open.txt", script, error));
    EXPECT_EQ(error, "open.txt:1: 'repeat' without an 'end'");
}

TEST(Script, RepeatsUntilARecordAndActsOnlyIfOneComes)
{
    Script script;
    std::string error;
    // The quoted field holds two equals signs. It is split at the first, giving the name "message"
    // and the value "store state=8".
    ASSERT_TRUE(Script::parse("repeat until record DebugInfo \"message=store state=8\"\n"
                              "  if record ActivityStart activity=GCG 3\n"
                              "    wait quiet\n"
                              "  end\n"
                              "end\n"
                              "if record RunStart\n"
                              "end\n",
                              "s.txt", script, error))
        << error;
    ASSERT_EQ(script.commands.size(), 7u);
    typedef std::vector<std::pair<std::string, std::string>> Pairs;
    EXPECT_EQ(script.commands[0].kind, Kind::RepeatUntil);
    EXPECT_EQ(script.commands[0].fields, (Pairs{{"message", "store state=8"}}));
    // For this kind the default count limits rounds, where for a wait it limits frames.
    EXPECT_EQ(script.commands[0].count, Script::kDefaultUntilRounds);
    // The matching end is at index 4, so leaving the loop continues at 5, the second if.
    EXPECT_EQ(script.commands[0].jump, 5u);
    EXPECT_EQ(script.commands[1].kind, Kind::IfRecord);
    EXPECT_EQ(script.commands[1].text, "ActivityStart");
    EXPECT_EQ(script.commands[1].count, 3u);
    // A block that is passed over continues after its own end at index 3, which here is the end of
    // the loop around it.
    EXPECT_EQ(script.commands[1].jump, 4u);
    // The script writes the same word for both, and the block being closed decides the kind: IfEnd
    // for the inner one, RepeatEnd for the loop.
    EXPECT_EQ(script.commands[3].kind, Kind::IfEnd);
    EXPECT_EQ(script.commands[4].kind, Kind::RepeatEnd);
    EXPECT_EQ(script.commands[4].jump, 0u);
    EXPECT_EQ(script.commands[5].count, 0u) << "an if looks at what the log holds, unless given frames";

    EXPECT_FALSE(Script::parse("if record RunStart\nrepeat 2\nend\n", "open.txt", script, error));
    EXPECT_EQ(error, "open.txt:1: 'if' without an 'end'");
}
