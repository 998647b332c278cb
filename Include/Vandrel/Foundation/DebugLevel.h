#pragma once
// The levels of Debug's messages. Each is one bit, so a listener's mask can accept
// several (DebugLevel::Error | DebugLevel::Warning).

namespace Vandrel
{

namespace DebugLevel
{
enum Type : unsigned
{
    Information = 1,
    Error = 2, // failed assertions too
    Warning = 4,
    Trace = 8, // detailed trace
    All = Information | Error | Warning | Trace
};
} // namespace DebugLevel

} // namespace Vandrel
