#pragma once
// The camera service's message for a microphone capture: the sound level crossed the
// capture's threshold, upwards (sound is heard) or downwards (quiet again).

#include "IEventMessage.h"

namespace Tovarin
{
namespace Quenta
{

const tEventType kAllCameraEvents = 0x10000FFF;
const tEventType kAudioTriggeredEvent = 0x10000801;

struct tAudioTriggeredData // 12 bytes
{
    std::uint32_t captureHandle;
    std::uint8_t triggered; // non-zero: sound is heard
    std::uint8_t reserved[3];
    std::uint32_t level; // peak of the block that crossed the threshold, 0 to 32767
};

class CCameraEventMessage : public IEventMessage
{
public:
    explicit CCameraEventMessage(const tAudioTriggeredData& data) : IEventMessage(kAudioTriggeredEvent), data(data) {}

    tAudioTriggeredData data;
};

} // namespace Quenta
} // namespace Tovarin
