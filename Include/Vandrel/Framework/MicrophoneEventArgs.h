#pragma once
// The record of a microphone event: it carries nothing but the fact that sound was heard.

namespace Vandrel
{

struct MicrophoneEventArgs
{
};

} // namespace Vandrel
