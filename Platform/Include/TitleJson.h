#pragma once
// TitleJson holds the one set of rules by which the title's JSON text is read: the title
// manager's reader in the game and the asset build that checks the title's data both
// parse through it, so a file the build passes is a file the game reads. No text may
// follow the value and no object may hold a key twice; comments are allowed and dropped.

#include <json/json.h>

#include <string>

class TitleJson
{
public:
    // Parses `text` into `out`; false with the parser's message (line and column, no
    // trailing line break) in `errors`, and `out` null.
    static bool parse(const std::string& text, Json::Value& out, std::string& errors);
};
