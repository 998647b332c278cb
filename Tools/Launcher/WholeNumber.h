#pragma once
// Reads a whole number as the launcher's options and scripts write it: decimal, or
// hexadecimal after "0x", with an optional sign, the whole text and nothing else.

#include <string>

// False, leaving `value` alone, unless `text` is such a number from `low` to `high`.
bool parseWholeNumber(const std::string& text, long long low, long long high, long long& value);
