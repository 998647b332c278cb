// VANDREL_CHECK: the fatal precondition check of the mathematics headers.
//
// The mathematics sit below the engine's logging, so their few preconditions
// (component and element indices, the random pool's length) cannot go through
// Debug::assertion. They report like the C library's assert -- source, line,
// function and the expression text on standard error -- and abort, but unlike
// assert they stay in every build type: NDEBUG does not remove them.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace Vandrel
{
namespace Detail
{

[[noreturn]] inline void checkFailed(const char* expression, const char* file, int line, const char* function)
{
    std::fprintf(stderr, "%s:%d: %s: Assertion `%s' failed.\n", file, line, function, expression);
    std::fflush(stderr);
    std::abort();
}

} // namespace Detail
} // namespace Vandrel

#define VANDREL_CHECK(expression)                                                                                      \
    ((expression) ? static_cast<void>(0) : ::Vandrel::Detail::checkFailed(#expression, __FILE__, __LINE__, __func__))
