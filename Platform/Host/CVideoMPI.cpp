/*
 * Passes video requests on to the shared HostVideoPlayer and remembers the handles begun through
 * this object, so that its destruction stops those videos and no others.
 */
#include "CVideoMPI.h"

#include "HostLog.h"
#include "HostVideoPlayer.h"

#include <algorithm>

namespace Tovarin
{
namespace Quenta
{

CVideoMPI::CVideoMPI() : player(HostVideoPlayer::Instance()) {}

CVideoMPI::~CVideoMPI()
{
    for (tVideoHndl handle : started)
        player->Stop(handle);
}

tVideoHndl CVideoMPI::StartVideo(const Glib::ustring& videoPath, const Glib::ustring& soundPath,
                                 const tVideoSurf* surface, bool repeat, IEventListener* listener)
{
    if (listener)
        HostLog::report("Video", "the host sends no video events; the end of " + videoPath.raw() +
                                     " is seen through IsVideoPlaying");
    if (!surface)
    {
        HostLog::report("Video", videoPath.raw() + " is not played: no surface to draw it in");
        return kInvalidVideoHndl;
    }
    // A given listener does not prevent the start; a failed start is handed back as
    // kInvalidVideoHndl and not remembered.
    const tVideoHndl handle = player->Start(videoPath.raw(), soundPath.raw(), *surface, repeat);
    if (handle != kInvalidVideoHndl)
        started.push_back(handle);
    return handle;
}

bool CVideoMPI::IsVideoPlaying(tVideoHndl handle) { return player->IsPlaying(handle); }

bool CVideoMPI::StopVideo(tVideoHndl handle)
{
    // Forgotten first, so the destructor does not stop it again. A video that ends by itself stays
    // listed until this call or destruction.
    started.erase(std::remove(started.begin(), started.end(), handle), started.end());
    return player->Stop(handle);
}

} // namespace Quenta
} // namespace Tovarin
