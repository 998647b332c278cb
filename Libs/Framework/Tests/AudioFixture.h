#pragma once
// A title folder of generated sounds, the virtual clock, and probes that note every
// audio delegate call with the game time it happened at. Frames advance the clock and
// run the player's update, as a game state does.

#include "Vandrel/Framework/AudioPlayer.h"

#include "SoundFiles.h"

#include <CAudioMPI.h>
#include <CKernelMPI.h>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace AudioFixture
{

// The process's title folder: "audio/" holds every sound below, "player/" a second root.
// Lengths in milliseconds are part of each name's meaning in the tests.
const std::string& titlePath();

struct Call
{
    std::string probe;
    int status;
    int index;
    int count;
    std::uint64_t atMs;

    bool operator==(const Call& o) const
    {
        return probe == o.probe && status == o.status && index == o.index && count == o.count && atMs == o.atMs;
    }
};
std::ostream& operator<<(std::ostream& out, const Call& call);

class Test : public testing::Test
{
protected:
    Test();
    ~Test() override;

    // A new delegate that notes its calls under `name` and then runs `then`.
    Vandrel::AudioPlayer::BaseDelegate* probe(const std::string& name,
                                              std::function<void(const Vandrel::AudioEventArgs&)> then = nullptr);

    // Runs frames of `stepMs` until `ms` of game time have passed (relative to now).
    void frames(unsigned ms, unsigned stepMs = 10);
    std::uint64_t elapsed() const; // game time since the fixture was made

    std::vector<Tovarin::Quenta::CAudioMPI::SoundInfo> sounds() const;

    std::vector<Call> calls;
    Vandrel::AudioPlayer* player = nullptr;

private:
    struct Probe
    {
        Test* test; // raw: the fixture owns its probes
        std::string name;
        std::function<void(const Vandrel::AudioEventArgs&)> then;
        void on(const Vandrel::AudioEventArgs& args);
    };
    std::deque<Probe> probes;
    std::uint64_t startMs;
};

} // namespace AudioFixture
