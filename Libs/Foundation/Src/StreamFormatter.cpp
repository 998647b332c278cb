/*
 * Expands a format string such as "{0:N} of {1:N}" into a stream. formatArguments copies the
 * literal text, cuts out each braced field, has getType parse it and lets the next argument write
 * itself as a character, an integer or a floating value. Arguments are used up in the order the
 * fields appear. A malformed field, or one with no argument left, ends the program through
 * Debug::assertion.
 */
#include "Vandrel/Foundation/StreamFormatter.h"

#include "Vandrel/Foundation/Debug.h"

#include <climits>
#include <cmath>

namespace Vandrel
{

namespace
{

// A floating argument in an integer field: truncated, held within range.
long long truncated(double value)
{
    if (std::isnan(value))
        return 0;
    // As a double LLONG_MAX rounds up to 2^63, which no long long can hold, so equality must be
    // caught here before the cast.
    if (value >= static_cast<double>(LLONG_MAX))
        return LLONG_MAX;
    if (value <= static_cast<double>(LLONG_MIN))
        return LLONG_MIN;
    return static_cast<long long>(value);
}

} // namespace

void StreamFormatter::Argument::write(std::ostream& stream, int type) const
{
    switch (type)
    {
    case Character:
    {
        const unsigned long long value = kind == Kind::Signed ? static_cast<unsigned long long>(integer)
                                         : kind == Kind::Unsigned
                                             ? unsignedInteger
                                             : static_cast<unsigned long long>(truncated(floating));
        // Only the low byte is written: 321 comes out as 'A' (65).
        stream << static_cast<char>(value & 0xFF);
        break;
    }
    case Integer:
        if (kind == Kind::Signed)
            stream << integer;
        else if (kind == Kind::Unsigned)
            stream << unsignedInteger;
        else
            stream << truncated(floating);
        break;
    default:
        // Integers are converted so that they print under the stream's floating-point settings;
        // beyond 2^53 they may lose exactness.
        if (kind == Kind::Signed)
            stream << static_cast<double>(integer);
        else if (kind == Kind::Unsigned)
            stream << static_cast<double>(unsignedInteger);
        else
            stream << floating;
        break;
    }
}

StreamFormatter::Field StreamFormatter::getType(const std::string& field)
{
    const std::size_t colon = field.find(':', 1);
    Debug::assertion(colon != std::string::npos, "Missing type specifier, no semicolon found");
    Debug::assertion(field[1] >= '0' && field[1] <= '9', "Index not found");

    Field result = {0, 0};
    // Sticks at INT_MAX instead of overflowing on a long run of digits.
    for (std::size_t i = 1; i < colon && field[i] >= '0' && field[i] <= '9'; ++i)
        result.index = result.index > (INT_MAX - 9) / 10 ? INT_MAX : result.index * 10 + (field[i] - '0');

    // Only the character right after the colon decides, so "{0:N5}" is read as "{0:N}".
    const char type = colon + 1 < field.size() ? field[colon + 1] : '\0';
    if (type == 'C')
        result.type = Character;
    else if (type == 'N')
        result.type = Integer;
    else if (type == 'F')
        result.type = Floating;
    Debug::assertion(result.type != 0, "Invalid type specified");
    return result;
}

void StreamFormatter::formatArguments(std::ostream& stream, const std::string& format, const Argument* arguments,
                                      std::size_t count)
{
    std::size_t next = 0;
    std::size_t position = 0;
    while (position < format.size())
    {
        const std::size_t open = format.find('{', position);
        if (open == std::string::npos)
        {
            stream << format.substr(position);
            return;
        }
        stream << format.substr(position, open - position);

        const std::size_t close = format.find('}', open);
        // Five characters is the shortest complete field, as in "{0:N}"; the check also guarantees
        // that getType can read field[1].
        Debug::assertion(close != std::string::npos && close - open + 1 >= 5, "Format string not valid");
        const Field field = getType(format.substr(open, close - open + 1));
        // A field with no argument left is a broken format, never a read past the end.
        Debug::assertion(next < count, "Format string not valid");
        arguments[next++].write(stream, field.type);
        position = close + 1;
    }
}

} // namespace Vandrel
