#include "Vandrel/Poster/PosterAdvert.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Framework/CameraMicrophone.h"
#include "Vandrel/Poster/PosterGameState.h"
#include "Vandrel/Shell/ScreenBasics.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include "FileAtomic.h"
#include "PosterSceneTools.h"

#include <sndfile.h>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace Vandrel
{

const char* const PosterAdvert::kFileName = "posterAudio.wav";
const char* const PosterAdvert::kRecordName = "advert_record";
const char* const PosterAdvert::kPlayName = "advert_play";
const std::vector<std::string> PosterAdvert::kLeadIn = {"KVB_BN_0416.ogg", "KVB_BN_0417.ogg", "DUX7N3N_BN0055.ogg",
                                                        "KVB_BN_0245b.ogg"};
const char* const PosterAdvert::kReadyLine = "KVB_BN_0418.ogg";

namespace
{

using namespace PosterSceneTools;

// Over 300 ms between two frames counts as none: a stall or a pause, not speaking time.
const std::uint32_t LongestFrameMs = 300;

} // namespace

PosterAdvert::PosterAdvert(PosterGameState& game)
    : game(game), volumeBeforePress(AudioPlayer::musicVolume), capturing(false), counted(0), channel(-1)
{
}

std::string PosterAdvert::path() const { return game.player->getRecordedAudioPath() + kFileName; }

bool PosterAdvert::isAdvert(const std::string& file, std::string& reason)
{
    SF_INFO info;
    std::memset(&info, 0, sizeof info);
    SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &info);
    if (!sound)
    {
        reason = std::string("not a sound file (") + sf_strerror(nullptr) + ")";
        return false;
    }
    sf_close(sound);
    const int subtype = info.format & SF_FORMAT_SUBMASK;
    if ((info.format & SF_FORMAT_TYPEMASK) != SF_FORMAT_WAV ||
        (subtype != SF_FORMAT_PCM_16 && subtype != SF_FORMAT_PCM_U8 && subtype != SF_FORMAT_PCM_24 &&
         subtype != SF_FORMAT_PCM_32))
    {
        reason = "not a PCM WAV file";
        return false;
    }
    // The device's player decodes mono and stereo sound only.
    if (info.channels != 1 && info.channels != 2)
    {
        reason = "of " + std::to_string(info.channels) + " channels (the device plays one or two)";
        return false;
    }
    if (info.samplerate <= 0 || info.frames * 1000 < sf_count_t(info.samplerate) * sf_count_t(kShortestMs))
    {
        reason = "too short (" + std::to_string(info.frames) + " samples)";
        return false;
    }
    return true;
}

void PosterAdvert::enter()
{
    const std::string folder = game.player->getRecordedAudioPath();
    game.audioPlayer->addAudioPath(folder);
    // A capture cut short by a killed game left its temporary file behind.
    if (!folder.empty())
        fremoveAtomicLeftovers(path().c_str());
    if (!Application::hasMicrophone())
        return;
    std::string reason;
    if (isAdvert(path(), reason))
        game.recorded = true;
    else if (access(path().c_str(), F_OK) == 0)
        Debug::write(path() + " is " + reason + ": it is not played, and the next recording replaces it",
                     DebugLevel::Warning);
}

void PosterAdvert::exit()
{
    if (capturing && game.cameraMicrophone)
        game.cameraMicrophone->StopMicrophoneCapture();
    capturing = false;
    game.recordAsked = false;
    if (!temporaryFile.empty())
        unlink(temporaryFile.c_str());
    temporaryFile.clear();
}

void PosterAdvert::playLimit() { playPressEffect(*game.audioPlayer, BaseAudio::LimitReached); }

void PosterAdvert::recordButtonCallback(UIEventArgs const&)
{
    if (game.phase() != PosterGameState::Placing || !Application::hasMicrophone())
    {
        playLimit();
        return;
    }
    Debug::write("Record button pressed", DebugLevel::Information);
    if (game.recordAsked)
        return;
    game.recordAsked = true;
    stop(game.board.recordBlinker);
    volumeBeforePress = AudioPlayer::musicVolume;
    game.audioPlayer->setMusicVolume(kLeadInMusicVolume);
    game.kit.say(kLeadIn, AudioEvent::fromMethod(this, &PosterAdvert::beginRecordingAudioCallback));
}

void PosterAdvert::beginRecordingAudioCallback(AudioEventArgs const& args)
{
    if (args.status == AudioEventArgs::Stopped)
    {
        // Cut short (another line took the speech): the round goes on as before the press.
        game.recordAsked = false;
        game.audioPlayer->setMusicVolume(volumeBeforePress);
        stop(game.board.recordBlinker);
        game.idleHint.restart();
        return;
    }
    if (args.status != AudioEventArgs::Finished)
        return;
    Debug::assertion(!capturing, "We shouldn't be starting a recording because we are already capturing audio.");
    if (Application::hasMicrophone())
        startCapture();
}

void PosterAdvert::startCapture()
{
    capturing = true;
    Debug::write("BEGINNING RECORDING", DebugLevel::Information);
    counted = 0;
    if (!game.cameraMicrophone)
    {
        failed("the game has no microphone");
        return;
    }
    // Beside the advert, so that it can be renamed over it; named as the atomic writes'
    // temporary files, so that one left by a killed game is cleared at the next entry.
    std::string file = path() + ".tmpXXXXXX";
    const int fd = mkstemp(&file[0]);
    if (fd < 0)
    {
        failed("cannot write in " + game.player->getRecordedAudioPath() + " (" + std::strerror(errno) + ")");
        return;
    }
    close(fd);
    temporaryFile = file;
    game.cameraMicrophone->StartMicrophoneCapture(temporaryFile.c_str());
}

void PosterAdvert::update(std::uint32_t now)
{
    std::uint32_t delta = now - game.lastUpdate;
    if (delta > LongestFrameMs)
        delta = 0;
    if (!game.recordAsked || !capturing)
        return;
    counted += delta;
    if (counted < kCaptureMs)
        game.idleHint.restart();
    else
        finishCapture();
}

void PosterAdvert::finishCapture()
{
    capturing = false;
    game.recordAsked = false;
    game.cameraMicrophone->StopMicrophoneCapture();
    const std::string written = temporaryFile;
    temporaryFile.clear();
    std::string reason;
    if (!isAdvert(written, reason))
    {
        unlink(written.c_str());
        failed("the capture is " + reason);
        return;
    }
    if (freplaceAtomic(written.c_str(), path().c_str()) != 0)
    {
        failed("cannot replace " + path() + " (" + std::strerror(errno) + ")");
        return;
    }
    game.recorded = true;
    show(game.board.playLockedButton, false);
    game.audioPlayer->setMusicVolume(kAfterMusicVolume);
    game.kit.say({kReadyLine}, AudioEvent::fromMethod(this, &PosterAdvert::recordingFinishedAudioCallback));
    play(game.board.playBlinker);
    game.idleHint.restart();
}

void PosterAdvert::failed(const std::string& reason)
{
    Debug::write("The advert was not recorded: " + reason + "; the one kept stays", DebugLevel::Warning);
    capturing = false;
    game.recordAsked = false;
    game.audioPlayer->setMusicVolume(kAfterMusicVolume);
    game.kit.say({PosterGameState::kRecordOfferLine}, AudioEvent::fromMethod(this, &PosterAdvert::offerAudioCallback));
    play(game.board.recordBlinker);
    game.idleHint.restart();
}

void PosterAdvert::recordingFinishedAudioCallback(AudioEventArgs const& args)
{
    if (args.ended())
        stop(game.board.playBlinker);
}

void PosterAdvert::offerAudioCallback(AudioEventArgs const& args)
{
    if (args.ended())
        stop(game.board.recordBlinker);
}

void PosterAdvert::playButtonCallback(UIEventArgs const&)
{
    if (!game.recorded || game.recordAsked || capturing || game.audioPlayer->isWavChannelActive(channel))
    {
        playLimit();
        return;
    }
    Debug::write("Play button pressed", DebugLevel::Information);
    if (!Application::hasMicrophone())
        return;
    Debug::write("Playing recording", DebugLevel::Information);
    channel = game.audioPlayer->playWav(kFileName, false);
    game.idleHint.restart();
}

} // namespace Vandrel
