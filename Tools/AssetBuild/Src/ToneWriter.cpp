/*
 * Turns a list of notes into float samples and writes them through libsndfile, with the format
 * chosen by the path's ending. An Ogg file is then read back and its pages patched, so that equal
 * samples give equal bytes. One mutex covers the whole write, patching included.
 */
#include "ToneWriter.h"

#include "Manifest.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace AssetBuild
{

namespace
{
const double Pi = 3.14159265358979323846;
// Integer division: 22050 / 200 gives 110 frames.
const long long FadeFrames = SoundManifest::Rate / 200; // 5 ms

// Shares the sound's length equally among its notes. With no notes or no volume the result is
// silence of the full length, not an empty vector.
std::vector<float> synthesise(const SoundSource& sound)
{
    const long long frames = static_cast<long long>(sound.milliseconds) * SoundManifest::Rate / 1000;
    std::vector<float> samples(static_cast<std::size_t>(frames), 0.0f);
    if (sound.notes.empty() || sound.volume <= 0.0)
        return samples;
    const long long count = static_cast<long long>(sound.notes.size());
    for (long long n = 0; n < count; ++n)
    {
        // Bounds are computed from the total, so rounding never adds up and the last note ends
        // exactly at `frames`: 100 frames in 3 notes split at 33 and 66, giving lengths 33, 33 and
        // 34.
        const long long first = frames * n / count;
        const long long last = frames * (n + 1) / count;
        const long long length = last - first;
        // A note shorter than two fades gets half its length for each; the minimum of 1 keeps the
        // divisions below from dividing by zero.
        const long long fade = std::max(1LL, std::min(FadeFrames, length / 2));
        for (long long i = 0; i < length; ++i)
        {
            // Zero on the note's first and last frame. The phase also restarts at each note, which
            // makes no jump because the envelope is zero there.
            const double envelope = std::min({1.0, double(i) / fade, double(length - 1 - i) / fade});
            const double phase = 2.0 * Pi * sound.notes[static_cast<std::size_t>(n)] * double(i) / SoundManifest::Rate;
            samples[static_cast<std::size_t>(first + i)] =
                static_cast<float>(sound.volume * envelope * std::sin(phase));
        }
    }
    return samples;
}

// Ogg page checksum: CRC-32, polynomial 0x04c11db7, no reflection, zero start.
std::uint32_t oggChecksum(const std::uint8_t* bytes, std::size_t size)
{
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i)
    {
        crc ^= std::uint32_t(bytes[i]) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}

// Gives every page of a one-stream Ogg file the same serial number and a
// checksum to match, so that an encoding is the same from run to run.
void fixOggSerial(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::uint8_t serial[4] = {'V', 'd', 'r', 'l'};
    std::size_t page = 0;
    // 27 bytes is the fixed part of an Ogg page header; its last byte counts the segment table
    // entries that follow.
    while (page + 27 <= bytes.size())
    {
        if (std::memcmp(&bytes[page], "OggS", 4) != 0)
            throw AssetError(path + ": the encoder wrote an unexpected Ogg page");
        const std::size_t segments = bytes[page + 26];
        std::size_t size = 27 + segments;
        if (page + size > bytes.size())
            break;
        // The table's entries add up to the length of the page's body.
        for (std::size_t s = 0; s < segments; ++s)
            size += bytes[page + 27 + s];
        if (page + size > bytes.size())
            break;
        std::memcpy(&bytes[page + 14], serial, 4);
        // The checksum is defined over the page with its own field zeroed, and covers the serial,
        // so both must be set before it is computed.
        std::memset(&bytes[page + 22], 0, 4);
        const std::uint32_t crc = oggChecksum(&bytes[page], size);
        // Stored with the lowest byte first.
        for (int i = 0; i < 4; ++i)
            bytes[page + 22 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
        page += size;
    }
    // Both breaks above leave `page` short of the end, so a truncated header, table or body is
    // reported here.
    if (page != bytes.size())
        throw AssetError(path + ": the encoder wrote a cut-off Ogg page");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush())
        throw AssetError(path + ": cannot be written");
}
} // namespace

void ToneWriter::write(const SoundSource& sound, const std::string& path) { writeSamples(synthesise(sound), path); }

void ToneWriter::writeSamples(const std::vector<float>& samples, const std::string& path)
{
    // Not recursive: a caller already holding libraryLock() must release it before calling this.
    const std::lock_guard<std::mutex> lock(libraryLock());
    const bool ogg = path.size() >= 4 && path.compare(path.size() - 4, 4, ".ogg") == 0;
    SF_INFO info;
    std::memset(&info, 0, sizeof info);
    info.samplerate = SoundManifest::Rate;
    info.channels = 1;
    info.format = ogg ? (SF_FORMAT_OGG | SF_FORMAT_VORBIS) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // With no handle, the error text comes from the library's global state, which the lock keeps
    // other threads from replacing.
    if (!file)
        throw AssetError(path + ": cannot be written: " + sf_strerror(nullptr));
    const sf_count_t written = sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    const int closed = sf_close(file);
    if (written != static_cast<sf_count_t>(samples.size()) || closed != 0)
        throw AssetError(path + ": cannot be written");
    // Only after sf_close, which completes the file that is read back and rewritten.
    if (ogg)
        fixOggSerial(path);
}

std::mutex& ToneWriter::libraryLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace AssetBuild
