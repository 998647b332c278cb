/*
 * Refuses video capture and hands audio capture to the shared host microphone. Captures are
 * started with this object as their owner, which lets the destructor stop those it left running.
 */
#include "CCameraMPI.h"

#include "HostLog.h"
#include "HostMicrophone.h"

namespace Tovarin
{
namespace Quenta
{

CCameraMPI::~CCameraMPI() { HostMicrophone::Instance().StopAllOf(this); }

tVidCapHndl CCameraMPI::StartVideoCapture(void*, IEventListener*, const Glib::ustring&, std::uint32_t, bool)
{
    HostLog::report("Camera", "no video capture on this host");
    return kInvalidVidCapHndl;
}

bool CCameraMPI::StopVideoCapture(tVidCapHndl) { return false; }

tAudCapHndl CCameraMPI::StartAudioCapture(const Glib::ustring& path, IEventListener* listener, std::uint32_t,
                                          std::uint32_t)
{
    return HostMicrophone::Instance().Start(path.raw(), listener, threshold, this);
}

bool CCameraMPI::StopAudioCapture(tAudCapHndl handle) { return HostMicrophone::Instance().Stop(handle); }

bool CCameraMPI::SetMicrophoneParam(std::uint32_t param, std::int32_t value)
{
    if (param != kMicrophoneThreshold)
        return false;
    // The member serves captures started later; the microphone is told as well, because a capture
    // already running was given its threshold at the start.
    threshold = value;
    HostMicrophone::Instance().SetThreshold(this, value);
    return true;
}

void CCameraMPI::SetMicrophoneFeed(const std::string& wavPath) { HostMicrophone::Instance().SetFeed(wavPath); }

} // namespace Quenta
} // namespace Tovarin
