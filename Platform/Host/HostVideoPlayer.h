#pragma once
// The one film player behind every CVideoMPI of the process. It keeps the running films,
// brings each to the frame due at the kernel clock whenever the display is about to draw
// its layers or a caller asks whether a film plays, and starts and stops their soundtracks
// on the host audio engine. A film drawing into a display layer that is destroyed stops
// drawing. Any thread may call; decoding happens on the caller's (the frame thread).

#include "CAudioEventMessage.h"
#include "CVideoMPI.h"
#include "DisplayLayers.h"
#include "TheoraFilm.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Tovarin
{
namespace Quenta
{

class HostAudioEngine;

class HostVideoPlayer : public DisplayLayers::Client
{
public:
    static std::shared_ptr<HostVideoPlayer> Instance();
    ~HostVideoPlayer();

    tVideoHndl Start(const std::string& videoPath, const std::string& soundPath, const tVideoSurf& surface,
                     bool repeat);
    bool IsPlaying(tVideoHndl handle);
    bool Stop(tVideoHndl handle);

    void BeforeComposite() override;
    void LayerDestroyed(const std::uint8_t* begin, const std::uint8_t* end) override;

private:
    struct Film
    {
        std::string path;
        std::unique_ptr<TheoraFilm> picture;
        tVideoSurf surface;
        std::uint64_t startMs = 0;
        std::uint64_t shownFrames = 0; // frames drawn into the surface so far
        tAudioID sound = kNoAudioID;
        bool repeat = false;
        bool playing = true;
    };

    HostVideoPlayer();
    void catchUp();
    void catchUp(Film& film, std::uint64_t nowMs);
    void finish(Film& film);

    std::mutex mutex;
    std::map<tVideoHndl, Film> films;
    tVideoHndl nextHandle = 1;
    std::shared_ptr<HostAudioEngine> audio;
};

} // namespace Quenta
} // namespace Tovarin
