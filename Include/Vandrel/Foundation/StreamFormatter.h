#pragma once
// StreamFormatter writes text with brace fields: "{<index>:<type>}" where the type
// letter is C (character), N (integer) or F (floating), e.g. "{0:N} of {1:N}". Each field
// takes the next argument in order; the index must be there but does not pick the
// argument. There is no escape for a literal "{". A malformed field, or a field with no
// argument left, fails Debug::assertion.
//
// Arguments are taken type-safely: any arithmetic type, converted to what the field
// asks for (a C field writes the value's low byte as one character).

#include <ostream>
#include <string>
#include <type_traits>

namespace Vandrel
{

class StreamFormatter
{
public:
    enum FieldType
    {
        Character = 1,
        Integer = 2,
        Floating = 3
    };

    struct Field
    {
        int index;
        int type; // a FieldType
    };

    // One argument of a format call, as the caller passed it.
    class Argument
    {
    public:
        template <typename T, typename = std::enable_if_t<std::is_arithmetic<T>::value>>
        Argument(T value)
        {
            if constexpr (std::is_floating_point<T>::value)
            {
                kind = Kind::Floating;
                floating = static_cast<double>(value);
            }
            else if constexpr (std::is_signed<T>::value)
            {
                kind = Kind::Signed;
                integer = static_cast<long long>(value);
            }
            else
            {
                kind = Kind::Unsigned;
                unsignedInteger = static_cast<unsigned long long>(value);
            }
        }

        void write(std::ostream& stream, int type) const;

    private:
        enum class Kind
        {
            Signed,
            Unsigned,
            Floating
        };
        Kind kind;
        union
        {
            long long integer;
            unsigned long long unsignedInteger;
            double floating;
        };
    };

    template <typename... Args>
    static void format(std::ostream& stream, const std::string& format, const Args&... args)
    {
        const Argument arguments[] = {Argument(args)..., Argument(0)};
        formatArguments(stream, format, arguments, sizeof...(Args));
    }

    // Reads a field, braces included: its index and type. Fails the assertion on a
    // missing colon, a missing index or an unknown type letter.
    static Field getType(const std::string& field);

    static void formatArguments(std::ostream& stream, const std::string& format, const Argument* arguments,
                                std::size_t count);
};

} // namespace Vandrel
