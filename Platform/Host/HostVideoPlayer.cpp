/*
 * Plays Theora films into surfaces that the callers supply. Start opens picture and sound, files
 * the film under a new handle and draws its first frame. No thread drives it afterwards:
 * BeforeComposite and IsPlaying call catchUp, which turns the clock time since startMs into a
 * frame number and decodes up to it. One mutex guards the films and the handle counter; the public
 * methods take it, while catchUp and finish expect it held. A film that ends stays in the map
 * without its decoder until Stop erases it.
 */
#include "HostVideoPlayer.h"

#include "CKernelMPI.h"
#include "HostAudioEngine.h"
#include "HostLog.h"

namespace Tovarin
{
namespace Quenta
{

std::shared_ptr<HostVideoPlayer> HostVideoPlayer::Instance()
{
    static std::shared_ptr<HostVideoPlayer> instance(new HostVideoPlayer);
    return instance;
}

HostVideoPlayer::HostVideoPlayer() : audio(HostAudioEngine::Instance()) { DisplayLayers::Instance().AddClient(this); }

HostVideoPlayer::~HostVideoPlayer() { DisplayLayers::Instance().RemoveClient(this); }

tVideoHndl HostVideoPlayer::Start(const std::string& videoPath, const std::string& soundPath, const tVideoSurf& surface,
                                  bool repeat)
{
    // Checked before any file is opened, because convert later writes into the buffer by these
    // sizes. A surface 640 pixels wide needs a pitch of at least 2560 bytes.
    if (!surface.buffer || surface.format != kPixelFormatRGBA8888 || surface.width == 0 || surface.height == 0 ||
        surface.pitch < surface.width * 4)
    {
        HostLog::report("Video", videoPath + " is not played: its surface must be a buffer of format 5 with rows of "
                                             "at least 4 bytes a pixel");
        return kInvalidVideoHndl;
    }
    std::unique_ptr<TheoraFilm> picture(new TheoraFilm());
    std::string error;
    if (!picture->open(videoPath, error))
    {
        HostLog::report("Video", videoPath + " " + error + "; the film is not played");
        return kInvalidVideoHndl;
    }

    std::vector<unsigned char> soundtrack;
    if (soundPath == videoPath)
    {
        soundtrack = picture->getSoundtrack();
    }
    else if (!soundPath.empty())
    {
        std::vector<unsigned char> soundFile;
        if (TheoraFilm::readFile(soundPath, soundFile, error))
            soundtrack = TheoraFilm::extractVorbis(soundFile, nullptr);
        else
            HostLog::report("Video", soundPath + " " + error);
    }
    if (!soundPath.empty() && soundtrack.empty())
        HostLog::report("Video", soundPath + " has no Vorbis sound; " + videoPath + " plays silent");

    // The files are read before the lock is taken, so a slow load does not hold up other callers.
    std::lock_guard<std::mutex> lock(mutex);
    Film film;
    film.path = videoPath;
    film.picture = std::move(picture);
    film.surface = surface;
    film.repeat = repeat;
    film.sound = soundtrack.empty() ? kNoAudioID : audio->StartEncoded(soundPath, soundtrack, 100, repeat);
    film.startMs = CKernelMPI::NowMs();
    const tVideoHndl handle = nextHandle++;
    if (nextHandle == kInvalidVideoHndl)
        nextHandle = 1;
    Film& started = films[handle] = std::move(film);
    catchUp(started, started.startMs); // the first frame is in the surface at once
    return handle;
}

// Catches up first, so a film whose last frame has passed since the last drawing already counts as
// ended. An unknown handle also gives false.
bool HostVideoPlayer::IsPlaying(tVideoHndl handle)
{
    std::lock_guard<std::mutex> lock(mutex);
    catchUp();
    auto it = films.find(handle);
    return it != films.end() && it->second.playing;
}

// Also true for a film that ended by itself, since its entry is still there; a second Stop of the
// same handle gives false.
bool HostVideoPlayer::Stop(tVideoHndl handle)
{
    std::lock_guard<std::mutex> lock(mutex);
    auto it = films.find(handle);
    if (it == films.end())
        return false;
    audio->Stop(it->second.sound, false);
    films.erase(it);
    return true;
}

void HostVideoPlayer::BeforeComposite()
{
    std::lock_guard<std::mutex> lock(mutex);
    catchUp();
}

void HostVideoPlayer::LayerDestroyed(const std::uint8_t* begin, const std::uint8_t* end)
{
    std::lock_guard<std::mutex> lock(mutex);
    for (auto& entry : films)
    {
        Film& film = entry.second;
        // The film itself goes on: its clock, decoding and sound continue, and catchUp skips only
        // the conversion while the buffer is null.
        if (film.surface.buffer && film.surface.buffer >= begin && film.surface.buffer < end)
        {
            if (film.playing)
                HostLog::report("Video", film.path +
                                             ": its display layer was destroyed while it played; the picture is no "
                                             "longer drawn");
            film.surface.buffer = nullptr;
        }
    }
}

void HostVideoPlayer::catchUp()
{
    const std::uint64_t now = CKernelMPI::NowMs();
    for (auto& entry : films)
        catchUp(entry.second, now);
}

void HostVideoPlayer::catchUp(Film& film, std::uint64_t nowMs)
{
    if (!film.playing)
        return;
    const std::uint64_t numerator = film.picture->getFpsNumerator();
    const std::uint64_t denominator = film.picture->getFpsDenominator();
    for (;;)
    {
        const std::uint64_t elapsed = nowMs > film.startMs ? nowMs - film.startMs : 0;
        // Frames count from 0, rounded down: at 30000/1001 frames a second, 1000 ms gives 30000000
        // / 1001000, so frame 29 is due.
        const std::uint64_t due = elapsed * numerator / (1000 * denominator);
        if (due < film.shownFrames)
            return;
        if (film.picture->decodeTo(due))
        {
            if (film.surface.buffer)
                film.picture->convert(film.surface.buffer, int(film.surface.width), int(film.surface.height),
                                      int(film.surface.pitch));
            // Skipped frames count too: a jump from frame 3 to frame 7 leaves 8 here, and calls
            // before frame 8 is due return early.
            film.shownFrames = due + 1;
            return;
        }
        const std::uint64_t frames = film.picture->getFramesDecoded();
        if (!film.picture->reachedEnd())
            HostLog::report("Video",
                            film.path + " is cut short: its picture ends after " + std::to_string(frames) + " frames");
        // A film without a single frame must finish even when repeating: its length would be 0,
        // startMs would not move and the loop would never end.
        if (!film.repeat || frames == 0)
        {
            finish(film);
            return;
        }
        // Again from the start, the moment the last frame ended.
        film.startMs += (frames * 1000 * denominator + numerator - 1) / numerator;
        // The start has moved by the film's length rounded up: 100 frames at 30 a second take 3334
        // ms, the first millisecond at which frame 100 is due. The loop then works out the due
        // frame again, so a long gap may pass through several repeats.
        film.shownFrames = 0;
        film.picture->rewind();
    }
}

void HostVideoPlayer::finish(Film& film)
{
    film.playing = false;
    film.picture.reset();
}

} // namespace Quenta
} // namespace Tovarin
