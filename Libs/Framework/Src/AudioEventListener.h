#pragma once
// The audio player's listener on the device's audio service: runs on the event thread
// and hands each completed sound's id to its player, which only queues it.

#include "Vandrel/Framework/AudioPlayer.h"

#include <IEventListener.h>

namespace Vandrel
{

class AudioPlayer::AudioEventListener : public Tovarin::Quenta::IEventListener
{
public:
    explicit AudioEventListener(AudioPlayer* player);
    ~AudioEventListener() override;

    Tovarin::Quenta::tEventStatus Notify(const Tovarin::Quenta::IEventMessage& message) override;

    // Raw: the player owns this listener and deletes it before it goes itself.
    AudioPlayer* player;
};

} // namespace Vandrel
