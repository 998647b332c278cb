#pragma once
// VOID is the argument of events that carry nothing.

namespace Vandrel
{

struct VOID
{
};

} // namespace Vandrel
