#pragma once
// An Ogg film read into memory and its Theora picture decoded frame by frame, in order, as
// the host's video service shows it. Also tells what the film's Vorbis soundtrack is (its
// length, and its pages as a file of their own, which the audio engine decodes). Films
// are small enough to be read whole; decoding itself is lazy.
//
// Used on one thread at a time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Tovarin
{
namespace Quenta
{

class TheoraFilm
{
public:
    TheoraFilm();
    ~TheoraFilm();
    TheoraFilm(const TheoraFilm&) = delete;
    TheoraFilm& operator=(const TheoraFilm&) = delete;

    // Reads the file and the picture's headers. False, with the reason in `error`, for a file
    // that cannot be read, is no Ogg stream or has no Theora picture.
    bool open(const std::string& path, std::string& error);
    // Back to before the first frame, to play the film again.
    void rewind();

    int getWidth() const { return width; }
    int getHeight() const { return height; }
    std::uint32_t getFpsNumerator() const { return fpsNumerator; }
    std::uint32_t getFpsDenominator() const { return fpsDenominator; }

    // Decodes on to frame `index` (0 the first); false when the film has no such frame,
    // so its picture is over. A frame already passed is not decoded again.
    bool decodeTo(std::uint64_t index);
    // Frames decoded so far; the last one is the current picture.
    std::uint64_t getFramesDecoded() const { return framesDecoded; }
    // Whether decoding has met the picture's last page; false for a file cut short.
    bool reachedEnd() const { return sawLastPage; }
    // Every frame in the file, counted without decoding them.
    std::uint64_t countFrames() const;

    // The current picture into `pixels` as RGBA (4 bytes a pixel), clipped to the smaller
    // of the two sizes from the top left. Nothing before the first frame.
    void convert(std::uint8_t* pixels, int destinationWidth, int destinationHeight, int pitch) const;

    // The Vorbis soundtrack's pages as an Ogg file of their own; empty when there is none.
    const std::vector<unsigned char>& getSoundtrack() const { return soundtrack; }
    // Its length from its last page and header; 0 without a soundtrack.
    double getSoundtrackSeconds() const { return soundtrackSeconds; }

    // The whole file into `bytes`; false, with the reason in `error`, when it cannot be read.
    static bool readFile(const std::string& path, std::vector<unsigned char>& bytes, std::string& error);

    // The Vorbis pages of an Ogg file in memory (a film or a plain sound file).
    static std::vector<unsigned char> extractVorbis(const std::vector<unsigned char>& file, double* seconds);

private:
    struct Decoder;

    void close();
    bool readHeaders(std::string& error);
    bool nextPacket(void* packet);

    std::vector<unsigned char> file;
    std::unique_ptr<Decoder> decoder;
    int width = 0, height = 0;
    std::uint32_t fpsNumerator = 0, fpsDenominator = 1;
    std::uint64_t framesDecoded = 0;
    bool pictureOver = false;
    bool sawLastPage = false;
    std::vector<unsigned char> soundtrack;
    double soundtrackSeconds = 0;
};

} // namespace Quenta
} // namespace Tovarin
