// The mixer: sixteen channels of 22,050 Hz OGG speech rendered through the loopback
// device under the virtual clock. "realtime" is seconds of mixed sound per second of
// wall time; the target is at least 200.

#include "SoundFiles.h"
#include "TempFolder.h"

#include <CAudioMPI.h>
#include <CKernelMPI.h>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace Tovarin::Quenta;

static void MixSixteenSpeechChannels(benchmark::State& state)
{
    CKernelMPI::EnableVirtualClock();
    TempFolder folder;
    const std::string speech = folder.folder() + "speech.ogg";
    if (!SoundFiles::writeTone(speech, 10000, SoundFiles::Format::Ogg, 22050, 1))
    {
        state.SkipWithError("cannot write the test speech");
        return;
    }
    CAudioMPI audio;
    for (int channel = 0; channel < 16; ++channel)
        if (audio.StartAudio(speech, 101, 100, 0, nullptr, kAudioOptionsLooped, 0) == kNoAudioID)
        {
            state.SkipWithError("the mixer refused a channel");
            return;
        }

    const unsigned chunkMs = 1000;
    for (auto _ : state)
        CKernelMPI::AdvanceVirtualClock(chunkMs);

    state.counters["realtime"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * chunkMs / 1000.0, benchmark::Counter::kIsRate);
    audio.StopAllAudio();
}
BENCHMARK(MixSixteenSpeechChannels)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
