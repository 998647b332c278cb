/*
 * Picks base 16 or 10 from the prefix after any sign, then lets strtoll convert and refuses
 * overflow, trailing text and values out of range.
 */
#include "WholeNumber.h"

#include <cerrno>
#include <cstdlib>

bool parseWholeNumber(const std::string& text, long long low, long long high, long long& value)
{
    // strtoll would skip leading spaces and read octal after a bare "0".
    if (text.empty() || text[0] == ' ' || text[0] == '\t')
        return false;
    const size_t digits = text[0] == '-' || text[0] == '+' ? 1 : 0;
    const bool hex = text.compare(digits, 2, "0x") == 0 || text.compare(digits, 2, "0X") == 0;
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so an older error would refuse a good
    // number.
    errno = 0;
    const long long read = std::strtoll(text.c_str(), &end, hex ? 16 : 10);
    if (errno != 0 || end == text.c_str() || *end != '\0' || read < low || read > high)
        return false;
    value = read;
    return true;
}
