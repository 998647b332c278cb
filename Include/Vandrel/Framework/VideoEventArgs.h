#pragma once
// The record of a video capture event. No capture in the game reports one yet.

namespace Vandrel
{

struct VideoEventArgs
{
};

} // namespace Vandrel
