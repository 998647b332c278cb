/*
 * Sets up the audio tests: a folder of generated tones, a player for each test, and delegates that
 * log their calls with the virtual time. The folder is made once per process, by the first
 * titlePath() call, while each test measures time from its own start. frames() moves the clock
 * first and then updates the player, so delegates raised by that update see the new time.
 */
#include "AudioFixture.h"

#include "TempFolder.h"

#include <CSystemData.h>

#include <filesystem>

#include <ostream>

using namespace Tovarin::Quenta;
using SoundFiles::Format;

namespace AudioFixture
{

namespace
{

struct Title
{
    TempFolder folder;

    Title()
    {
        CKernelMPI::EnableVirtualClock(); // before the mixer is first made
        const std::string audio = folder.folder() + "audio/";
        const std::string player = folder.folder() + "player/";
        std::filesystem::create_directories(audio);
        std::filesystem::create_directories(player);
        // both.ogg is in both folders, 300 ms long in one and 700 in the other, so its length
        // tells which was played.
        struct Sound
        {
            std::string path;
            unsigned ms;
            Format format;
        } sounds[] = {
            {audio + "one.ogg", 300, Format::Ogg},
            {audio + "two.ogg", 500, Format::Ogg},
            {audio + "three.ogg", 200, Format::Ogg},
            {audio + "short.ogg", 100, Format::Ogg},
            {audio + "long.ogg", 5000, Format::Ogg},
            {audio + "music.ogg", 1000, Format::Ogg},
            {audio + "h_SX_SelectSfx_6.ogg", 150, Format::Ogg},
            {audio + "chime.wav", 400, Format::Wav},
            {audio + "blip.wav", 100, Format::Wav},
            {audio + "hum.wav", 5000, Format::Wav},
            {audio + "both.ogg", 300, Format::Ogg},
            {player + "both.ogg", 700, Format::Ogg},
        };
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a constructor.
        for (const Sound& s : sounds)
            EXPECT_TRUE(SoundFiles::writeTone(s.path, s.ms, s.format)) << s.path;
        CSystemData::Instance()->SetCurrentTitlePath(folder.folder());
    }
};

} // namespace

const std::string& titlePath()
{
    static Title title;
    return title.folder.folder();
}

std::ostream& operator<<(std::ostream& out, const Call& c)
{
    return out << "{" << c.probe << " status " << c.status << " index " << c.index << " count " << c.count << " at "
               << c.atMs << "}";
}

Test::Test()
{
    // Called for its effect: the virtual clock must be on before the time is read and the player
    // made.
    titlePath();
    // The volumes are static, so they are set again here, or one test's change would reach the
    // next.
    Vandrel::AudioPlayer::wavVolume = 80;
    Vandrel::AudioPlayer::musicVolume = 60;
    startMs = CKernelMPI::NowMs();
    player = new Vandrel::AudioPlayer;
}

// Runs before the members are destroyed, so calls and probes still exist while the player shuts
// down.
Test::~Test() { delete player; }

void Test::Probe::on(const Vandrel::AudioEventArgs& args)
{
    // Noted before then runs, so calls that it sets off come later in the list.
    test->calls.push_back(Call{name, args.status, args.index, args.count, test->elapsed()});
    if (then)
        then(args);
}

Vandrel::AudioPlayer::BaseDelegate* Test::probe(const std::string& name,
                                                std::function<void(const Vandrel::AudioEventArgs&)> then)
{
    // A deque keeps its elements in place on push_back; the delegates made earlier point at them.
    probes.push_back(Probe{this, name, std::move(then)});
    return Vandrel::AudioPlayer::AudioEvent::fromMethod(&probes.back(), &Probe::on);
}

void Test::frames(unsigned ms, unsigned stepMs)
{
    for (unsigned done = 0; done < ms; done += stepMs)
    {
        // The last step is cut to fit: 25 ms in steps of 10 runs as 10, 10 and 5.
        CKernelMPI::AdvanceVirtualClock(std::min(stepMs, ms - done));
        player->update();
    }
}

std::uint64_t Test::elapsed() const { return CKernelMPI::NowMs() - startMs; }

std::vector<CAudioMPI::SoundInfo> Test::sounds() const { return Vandrel::AudioPlayer::getInstance()->GetSounds(); }

} // namespace AudioFixture
