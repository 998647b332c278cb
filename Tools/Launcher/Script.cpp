/*
 * Turns a script's text into a flat list of commands, refusing the whole script at its first bad
 * line. Script::load reads the file and hands it to Script::parse, which cuts comments, has
 * splitWords divide each line and parseWords turn the words into a command. Some words become
 * several commands, which parse appends together. Blocks are not nested in the list: parse keeps a
 * stack of open ones and joins each opening command and its `end` through `jump` indexes. Errors
 * travel up as reason strings, empty for success, and parse puts the script's name and line number
 * in front.
 */
#include "Script.h"

#include "WholeNumber.h"

#include "CButtonEventQueue.h"

#include <cctype>
#include <fstream>
#include <limits>
#include <sstream>

using namespace Tovarin::Quenta;

namespace
{
// The names are tried first, and another token must be a whole number of at least 1, so a mask of
// 0 is refused. `mask` is left as it was on failure.
bool toButtonMask(const std::string& token, uint32_t& mask)
{
    static const struct
    {
        const char* name;
        uint32_t bit;
    } names[] = {
        {"a", kButtonA}, {"b", kButtonB}, {"home", kButtonHome}, {"hint", kButtonHint}, {"pause", kButtonPause},
    };
    for (const auto& entry : names)
        if (token == entry.name)
        {
            mask = entry.bit;
            return true;
        }
    long long value = 0;
    if (!parseWholeNumber(token, 1, std::numeric_limits<uint32_t>::max(), value))
        return false;
    mask = uint32_t(value);
    return true;
}

bool isVariableName(const std::string& name)
{
    // An empty name is refused, which makes a bare `$` or a `$+1` an error rather than a variable
    // without a name.
    if (name.empty())
        return false;
    // The cast matters: isalnum is undefined for a negative char, which a byte above 127 may be.
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}

// A value that names a variable ("$amount") must name it properly.
bool isValue(const std::string& value) { return value.empty() || value[0] != '$' || isVariableName(value.substr(1)); }

// These forms are returned as they stand as the reason a line is bad, so they must follow what
// parseRecordWords accepts.
const char* const kWaitRecordForm =
    "expected: wait record <name> [<field>=<value>]... [keep <field> as <variable>]... [<timeout frames>]";
const char* const kIfRecordForm =
    "expected: if record <name> [<field>=<value>]... [keep <field> as <variable>]... [<frames>]";
const char* const kRepeatUntilForm =
    "expected: repeat until record <name> [<field>=<value>]... [keep <field> as <variable>]... [<most rounds>]";

// `wait record`, `if record` and `repeat until record` share their words after "record"
// (`w` starts two words before the record's name); `count` is the number at the end,
// `last` when there is none, and at least `least`.
std::string parseRecordWords(const std::vector<std::string>& w, ScriptCommand& command, const char* form, uint32_t last,
                             long long least)
{
    const size_t n = w.size();
    // An `=` in the name's place means the name was left out, as in `wait record seed=7`; without
    // this check `seed=7` would be taken for a record name.
    if (n < 3 || w[2].find('=') != std::string::npos)
        return form;
    command.text = w[2];
    command.count = last;
    for (size_t i = 3; i < n; ++i)
    {
        // A word is tried as `keep`, then as a field, then as the count, which must be the last
        // word: `wait record A 5 b=1` is refused. A word that starts with `=` has no field name
        // and is not taken as a field.
        const size_t equals = w[i].find('=');
        long long frames = 0;
        if (w[i] == "keep")
        {
            // `keep` needs three more words, so the length test comes first and guards the reads
            // of w[i + 2] and w[i + 3].
            if (i + 3 >= n || w[i + 2] != "as" || !isVariableName(w[i + 3]))
                return "expected: keep <field> as <variable> (a variable is letters, digits and _)";
            command.keeps.emplace_back(w[i + 1], w[i + 3]);
            // Steps over the three words used; the loop's own ++i then passes `keep` itself.
            i += 3;
        }
        else if (equals != std::string::npos && equals > 0)
        {
            // The split is at the first `=`, so the value may hold more of them: `message=a=b`
            // asks for `a=b` in `message`. An empty value is accepted as well.
            const std::string value = w[i].substr(equals + 1);
            if (!isValue(value))
                return "'" + value + "' is not a variable (a variable is letters, digits and _)";
            command.fields.emplace_back(w[i].substr(0, equals), value);
        }
        else if (i == n - 1 && parseWholeNumber(w[i], least, INT32_MAX, frames))
            command.count = uint32_t(frames);
        else
            return form;
    }
    return std::string();
}

// Splits a line into words at spaces; a double-quoted part keeps its spaces (its quotes
// are dropped), so a field's value may hold several words. False on an unclosed quote.
bool splitWords(const std::string& line, std::vector<std::string>& words)
{
    std::string word;
    bool inWord = false, quoted = false;
    for (const char c : line)
    {
        if (c == '"')
        {
            // A quote may open or close inside a word, so `message="touch 1"` and `"message=touch
            // 1"` both give the one word `message=touch 1`.
            quoted = !quoted;
            // Set by the quote itself, so that `""` counts as an empty word instead of vanishing.
            inWord = true;
        }
        else if (!quoted && std::isspace(static_cast<unsigned char>(c)))
        {
            // Without this test, indentation and runs of spaces would each add empty words.
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        }
        else
        {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return !quoted;
}

// Parses one line's words into `command`; returns "" or the reason it is bad. A
// `tap` is three commands: a finger down on the named object, one frame, lifted there.
// A `drag` is a finger down on the first object, a frame, moves in steps of a frame
// each to the second, and the lift there.
std::string parseWords(const std::vector<std::string>& w, ScriptCommand& command, std::vector<ScriptCommand>& more)
{
    typedef ScriptCommand::Kind Kind;
    // Needs at least one word; Script::parse skips lines that have none.
    const std::string& verb = w[0];
    const size_t n = w.size();
    long long value[3] = {0, 0, 0};
    if (verb == "touch")
    {
        if (n != 4 || (w[1] != "down" && w[1] != "move" && w[1] != "up"))
            return "expected: touch down|move|up <x> <y>";
        if (!parseWholeNumber(w[2], INT16_MIN, INT16_MAX, value[0]) ||
            !parseWholeNumber(w[3], INT16_MIN, INT16_MAX, value[1]))
            return "touch coordinates must be whole numbers from -32768 to 32767";
        command.kind = Kind::Touch;
        // Down and move both give state 1, the finger being on the screen in either case; up gives
        // 0.
        command.touchState = w[1] == "up" ? 0 : 1;
        command.x = int32_t(value[0]);
        command.y = int32_t(value[1]);
    }
    else if ((verb == "tap" && n == 2) || (verb == "drag" && n == 4 && w[2] == "to"))
    {
        // Both lift the finger where it is, after the frames between.
        command.kind = Kind::TouchNamed;
        command.touchState = 1;
        command.text = w[1];
        // The commands that follow are copies of `command`, so they carry its line number and an
        // error in a later step can still point at the script line.
        ScriptCommand frame = command;
        frame.kind = Kind::WaitFrames;
        frame.count = 1;
        frame.text.clear();
        // A tap skips the loop below and becomes down, frame, lift. A drag with four moves becomes
        // down, frame, four pairs of move and frame, one more frame and the lift: twelve commands,
        // eleven of them in `more`.
        more = {frame};
        for (uint32_t step = 1; verb == "drag" && step <= Script::kDragMoves; ++step)
        {
            ScriptCommand move = command;
            move.kind = Kind::DragNamed;
            move.text = w[3];
            // `count` of `z` tells how far along the move is: 1 of 4 first, 4 of 4 on the target.
            // From 30 40 to 110 200 that gives 50 80, 70 120, 90 160 and 110 200.
            move.count = step;
            move.z = int32_t(Script::kDragMoves);
            more.push_back(move);
            more.push_back(frame);
        }
        // A drag rests a frame on its target before the lift, as a finger does: a screen
        // that lights what lies under a dragged piece as the frame draws it has then lit
        // the target before the drop is judged.
        if (verb == "drag")
            more.push_back(frame);
        ScriptCommand lift = command;
        lift.touchState = 0;
        more.push_back(lift);
    }
    else if (verb == "tap")
        return "expected: tap <name>";
    else if (verb == "drag")
        return "expected: drag <name> to <name>";
    else if (verb == "button")
    {
        if (n != 3 || (w[1] != "down" && w[1] != "up"))
            return "expected: button down|up <mask>";
        if (!toButtonMask(w[2], command.mask))
            return "'" + w[2] + "' is not a button mask (a number such as 0x10, or a, b, home, hint, pause)";
        command.kind = Kind::Button;
        command.down = w[1] == "down";
    }
    else if (verb == "accelerometer")
    {
        if (n != 4)
            return "expected: accelerometer <x> <y> <z>";
        for (int i = 0; i < 3; ++i)
            if (!parseWholeNumber(w[1 + i], INT32_MIN, INT32_MAX, value[i]))
                return "accelerometer values must be 32-bit whole numbers";
        command.kind = Kind::Accelerometer;
        command.x = int32_t(value[0]);
        command.y = int32_t(value[1]);
        command.z = int32_t(value[2]);
    }
    else if (verb == "microphone")
    {
        if (n == 2 && w[1] == "heard")
            command.kind = Kind::MicrophoneHeard;
        else if (n == 3 && w[1] == "feed")
        {
            command.kind = Kind::MicrophoneFeed;
            command.text = w[2];
        }
        else
            return "expected: microphone heard | microphone feed <file.wav>";
    }
    else if (verb == "focus")
    {
        if (n != 2 || (w[1] != "lost" && w[1] != "gained"))
            return "expected: focus lost|gained";
        command.kind = Kind::Focus;
        command.down = w[1] == "gained";
    }
    else if (verb == "wait")
    {
        if (n == 3 && (w[1] == "frames" || w[1] == "ms"))
        {
            // Zero is a valid count here, while the timeouts below must be at least 1.
            if (!parseWholeNumber(w[2], 0, INT32_MAX, value[0]))
                return "'" + w[2] + "' is not a count";
            command.kind = w[1] == "frames" ? Kind::WaitFrames : Kind::WaitMs;
            command.count = uint32_t(value[0]);
        }
        else if ((n == 3 || n == 4) && w[1] == "state")
        {
            // The default stands unless a fourth word replaces it: `wait state TestState` gets 600
            // frames and `wait state TestState 10` gets 10.
            value[0] = Script::kDefaultStateTimeoutFrames;
            if (n == 4 && !parseWholeNumber(w[3], 1, INT32_MAX, value[0]))
                return "'" + w[3] + "' is not a number of frames";
            command.kind = Kind::WaitState;
            command.text = w[2];
            command.count = uint32_t(value[0]);
        }
        else if ((n == 2 || n == 3) && w[1] == "quiet")
        {
            value[0] = Script::kDefaultQuietTimeoutFrames;
            if (n == 3 && !parseWholeNumber(w[2], 1, INT32_MAX, value[0]))
                return "'" + w[2] + "' is not a number of frames";
            command.kind = Kind::WaitQuiet;
            command.count = uint32_t(value[0]);
        }
        else if (n >= 2 && w[1] == "record")
        {
            command.kind = Kind::WaitRecord;
            return parseRecordWords(w, command, kWaitRecordForm, Script::kDefaultRecordTimeoutFrames, 1);
        }
        else
            return "expected: wait frames <n> | wait ms <n> | wait state <name> [<timeout frames>] | wait quiet "
                   "[<timeout frames>] | wait record <name> ...";
    }
    else if (verb == "repeat" && n >= 2 && w[1] == "until")
    {
        // `repeat until` has to be matched before plain `repeat`, which would refuse `until` as a
        // count.
        if (n < 3 || w[2] != "record")
            return kRepeatUntilForm;
        command.kind = Kind::RepeatUntil;
        // Dropping `repeat` puts the record's name at index 2, where parseRecordWords looks for
        // it. `repeat until record DebugInfo message=never 3` is passed on from `until`, and gives
        // the name DebugInfo, one field and at most 3 rounds.
        return parseRecordWords(std::vector<std::string>(w.begin() + 1, w.end()), command, kRepeatUntilForm,
                                Script::kDefaultUntilRounds, 1);
    }
    else if (verb == "if")
    {
        if (n < 2 || w[1] != "record")
            return kIfRecordForm;
        command.kind = Kind::IfRecord;
        // With no number at the end the count is 0 frames, so an `if` does not wait unless the
        // script asks it to.
        return parseRecordWords(w, command, kIfRecordForm, 0, 0);
    }
    else if (verb == "repeat")
    {
        if (n != 2)
            return "expected: repeat <count> | repeat $<variable>[+<n>|-<n>]";
        command.kind = Kind::Repeat;
        if (w[1][0] == '$')
        {
            // A variable, with a whole number added or taken away: $amount+1.
            const size_t sign = w[1].find_first_of("+-");
            // The sign ends the name and stays with the number: `$taps-2` splits into `taps` and
            // -2. With no sign the rest of the word is the name and value[0] keeps its 0, so
            // nothing is added.
            if (!isVariableName(w[1].substr(1, sign == std::string::npos ? std::string::npos : sign - 1)) ||
                (sign != std::string::npos && !parseWholeNumber(w[1].substr(sign), -INT32_MAX, INT32_MAX, value[0])))
                return "'" + w[1] + "' is not a variable (letters, digits and _) with an optional +<n> or -<n>";
            command.text = w[1].substr(1, sign == std::string::npos ? std::string::npos : sign - 1);
            command.x = int32_t(value[0]);
            // Cleared because the shared line below would otherwise store the added number as the
            // count, which here has to come from the variable when the script runs.
            value[0] = 0;
        }
        else if (!parseWholeNumber(w[1], 0, INT32_MAX, value[0]))
            return "'" + w[1] + "' is not a count";
        command.count = uint32_t(value[0]);
    }
    else if (verb == "end")
    {
        if (n != 1)
            return "expected: end";
        // Which kind of block this closes is not known from the line alone; Script::parse changes
        // the kind to IfEnd when the innermost open block is an `if`.
        command.kind = Kind::RepeatEnd;
    }
    else if (verb == "screenshot")
    {
        if (n != 2)
            return "expected: screenshot <file>";
        command.kind = Kind::Screenshot;
        command.text = w[1];
    }
    else if (verb == "quit")
    {
        if (n != 1)
            return "expected: quit";
        command.kind = Kind::Quit;
    }
    else
        return "unknown command '" + verb + "'";
    return std::string();
}
} // namespace

bool Script::parse(const std::string& text, const std::string& name, Script& script, std::string& error)
{
    script.commands.clear();
    std::istringstream lines(text);
    std::string line;
    std::vector<size_t> open; // the repeats and ifs not yet ended, innermost last
    const auto fail = [&](int number, const std::string& reason)
    {
        // Emptying the list with each error keeps a caller from running the first part of a bad
        // script.
        error = name + ":" + std::to_string(number) + ": " + reason;
        script.commands.clear();
        return false;
    };
    for (int number = 1; std::getline(lines, line); ++number)
    {
        const size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        std::vector<std::string> words;
        if (!splitWords(line, words))
            return fail(number, "a quote is not closed");
        // Blank lines and lines with just a comment end here but still count in `number`, so
        // reported lines match the file.
        if (words.empty())
            continue;
        ScriptCommand command;
        // Must be set before parseWords, which copies `command` into the further steps of a tap or
        // drag.
        command.line = number;
        std::vector<ScriptCommand> more;
        const std::string reason = parseWords(words, command, more);
        if (!reason.empty())
            return fail(number, reason);
        const ScriptCommand::Kind kind = command.kind;
        // The index stored is the one this command gets when it is pushed below.
        if (kind == ScriptCommand::Kind::Repeat || kind == ScriptCommand::Kind::RepeatUntil ||
            kind == ScriptCommand::Kind::IfRecord)
            open.push_back(script.commands.size());
        else if (kind == ScriptCommand::Kind::RepeatEnd)
        {
            if (open.empty())
                return fail(number, "'end' without a 'repeat' or an 'if'");
            if (script.commands[open.back()].kind == ScriptCommand::Kind::IfRecord)
                command.kind = ScriptCommand::Kind::IfEnd;
            // Both jumps are indexes into `commands`, not script lines, since one tap or drag
            // fills several places. For `repeat 2`, `touch`, `wait`, `end` at 0 to 3, the `end`
            // jumps to 0 and the `repeat` to 4. The `end` is not in the list yet, so size() is its
            // own index and one more is the command after it.
            command.jump = open.back();
            script.commands[open.back()].jump = script.commands.size() + 1;
            open.pop_back();
        }
        script.commands.push_back(command);
        // The further steps must follow their first command directly, as they are run in list
        // order; for most verbs `more` is empty.
        script.commands.insert(script.commands.end(), more.begin(), more.end());
    }
    if (!open.empty())
    {
        // With several blocks left open, the innermost is the one reported, at the line where it
        // starts. Its kind is read now because fail() empties the list.
        const bool isIf = script.commands[open.back()].kind == ScriptCommand::Kind::IfRecord;
        return fail(script.commands[open.back()].line, isIf ? "'if' without an 'end'" : "'repeat' without an 'end'");
    }
    return true;
}

bool Script::load(const std::string& path, Script& script, std::string& error)
{
    // Binary mode leaves line ends as they are in the file; the `\r` of a Windows line end is
    // dropped by splitWords as white space, unless it falls inside quotes.
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        // `script` is untouched on this path, unlike after a parse error, which empties it.
        error = path + ": cannot be read";
        return false;
    }
    std::stringstream text;
    // An empty file makes this insertion set the stream's fail bit, but str() still gives an empty
    // text, which parses as a script without commands.
    text << in.rdbuf();
    return parse(text.str(), path, script, error);
}
