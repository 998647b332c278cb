#pragma once
// PosterAdvert is the spoken advert of the poster game, on a device with a microphone:
// while placing posters the child presses record, hears the lead-in (the music dipped)
// and speaks for five seconds of counted frame time; play plays the advert back. The
// advert is "posterAudio.wav" in the player's own folder, so it stays from round to round
// and across restarts.
//
// The capture goes to a temporary file beside the advert and replaces it only once it
// is a PCM WAV of at least half a second, so a failed or abandoned capture never damages
// the advert already kept; a failure is written as a warning and the child hears the
// offer to record again.
//
// The game state owns one and keeps the flags its own flow reads (`recordRequested`,
// `hasRecording`) and the advert's buttons and blinkers, which it builds with the map.
// Frame thread only.

#include "Vandrel/Framework/AudioEventArgs.h"
#include "Vandrel/UI/UIEventArgs.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vandrel
{

class PosterGameState;

class PosterAdvert
{
public:
    static const char* const kFileName;
    // The buttons' names on either model, for scripts' taps.
    static const char* const kRecordName;
    static const char* const kPlayName;
    // Counted frame time of a capture.
    static constexpr std::uint32_t kCaptureMs = 5000;
    // The shortest capture kept as an advert.
    static constexpr std::uint32_t kShortestMs = 500;
    static constexpr unsigned char kLeadInMusicVolume = 30;
    static constexpr unsigned char kAfterMusicVolume = 60;
    static const std::vector<std::string> kLeadIn;
    static const char* const kReadyLine; // the advert is recorded: touch play

    // `game` owns this object and outlives it.
    explicit PosterAdvert(PosterGameState& game);

    // The state's enter: the player's folder becomes a search root of the state's audio,
    // what a cut-short capture left there goes, and a kept advert is found.
    void enter();
    // The state's exit: a running capture is stopped and its file removed; the advert
    // kept stays as it was.
    void exit();
    // Every update, before the phase logic, with the state's time of this update.
    void update(std::uint32_t now);

    // Release of the record button.
    void recordButtonCallback(UIEventArgs const& args);
    // Release of the play button or of the locked cover over it.
    void playButtonCallback(UIEventArgs const& args);

    // The advert's path in the player's folder.
    std::string path() const;
    // A PCM WAV file of one or two channels and at least half a second; otherwise false
    // with the reason.
    static bool isAdvert(const std::string& file, std::string& reason);

    // The microphone capture runs.
    bool isCapturing() const { return capturing; }
    // Capture time counted so far.
    std::uint32_t recordedMs() const { return counted; }
    // The WAV channel of the last play-back, -1 none.
    int playbackChannel() const { return channel; }

private:
    void beginRecordingAudioCallback(AudioEventArgs const& args);
    void recordingFinishedAudioCallback(AudioEventArgs const& args);
    void offerAudioCallback(AudioEventArgs const& args);
    void startCapture();
    void finishCapture();
    // The capture came to nothing: the warning, the music back, the offer to try again.
    void failed(const std::string& reason);
    void playLimit();

    PosterGameState& game; // raw: the game owns this object and outlives it
    unsigned char volumeBeforePress;
    bool capturing;
    std::uint32_t counted;
    int channel;
    std::string temporaryFile; // where the running capture writes, "" none
};

} // namespace Vandrel
