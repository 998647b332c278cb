#pragma once
// The device's video service: plays a film into a surface (usually a display layer's
// buffer) with its soundtrack, on its own; the caller polls whether it still plays.
//
// On the host a film is an Ogg file with a Theora picture and, if it has sound, a Vorbis
// track, played through the shared audio mixer. Decoding is lazy and on the frame thread:
// before each frame is shown and at each IsVideoPlaying, every running film is brought to
// the frame due at the kernel clock, so scripted runs under the virtual clock repeat
// exactly. A film that cannot be played gets a message naming it and kInvalidVideoHndl,
// which never plays.

#include "CDisplayMPI.h"
#include "IEventListener.h"

#include <glibmm/ustring.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Tovarin
{
namespace Quenta
{

class HostVideoPlayer;

typedef std::uint32_t tVideoHndl;
const tVideoHndl kInvalidVideoHndl = 0;

// Where a film is drawn: pitch bytes from one row to the next, in the display's pixel format.
struct tVideoSurf
{
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t pitch;
    std::uint8_t* buffer;
    tPixelFormat format;
};

class CVideoMPI
{
public:
    CVideoMPI();
    ~CVideoMPI(); // stops the films this service started

    CVideoMPI(const CVideoMPI&) = delete;
    CVideoMPI& operator=(const CVideoMPI&) = delete;

    // Starts the picture of `videoPath` into `surface` (copied; its buffer must stay valid
    // while the film plays, or belong to a display layer, whose destruction the film notices)
    // and the Vorbis track of `soundPath` (often the same file) at the same moment. The film
    // is drawn from the surface's top left, clipped to it. A film without sound plays silent.
    // With `repeat` it starts again at its end until stopped. No events are sent on the host:
    // a given listener is told so once, and the end is seen through IsVideoPlaying.
    tVideoHndl StartVideo(const Glib::ustring& videoPath, const Glib::ustring& soundPath, const tVideoSurf* surface,
                          bool repeat, IEventListener* listener);
    // False once the clock has passed the end of the last frame, after StopVideo, and for
    // an unknown handle.
    bool IsVideoPlaying(tVideoHndl handle);
    // Stops picture and sound and forgets the film; false for an unknown handle.
    bool StopVideo(tVideoHndl handle);

private:
    std::shared_ptr<HostVideoPlayer> player;
    std::vector<tVideoHndl> started;
};

} // namespace Quenta
} // namespace Tovarin
