#pragma once
// TitleJson holds the one set of rules by which the title's JSON text is read: the title
// manager's reader in the game and the asset build that checks the title's data both
// parse through it, so a file the build passes is a file the game reads. No text may
// follow the value, no object may hold a key twice and no value may nest deeper than
// kMostLevels; comments are allowed and dropped.

#include <json/json.h>

#include <string>

class TitleJson
{
public:
    // The deepest a value may nest, the outermost value counted as one ("[[7]]" is three
    // deep): the reader's own stack limit, so a deeper text is refused like any other
    // malformed one rather than thrown out of the reader.
    static constexpr unsigned kMostLevels = 1000;

    // Parses `text` into `out`; false with the parser's message (line and column, no
    // trailing line break; for a text nested too deep, the limit) in `errors`, and `out` null.
    static bool parse(const std::string& text, Json::Value& out, std::string& errors);
};
