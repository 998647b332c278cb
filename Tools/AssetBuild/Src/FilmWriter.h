#pragma once
// FilmWriter encodes a film as one Ogg file: a Theora picture from RGBA frames and, when
// there is sound, a Vorbis track from mono samples, their pages interleaved by time.
// The two streams have fixed serial numbers and both encoders are deterministic, so the
// same frames and samples always give the same bytes.

#include <cstdint>
#include <string>
#include <vector>

namespace AssetBuild
{

class FilmWriter
{
public:
    static const int TheoraSerial = 0x46696c6d; // "Film"
    static const int VorbisSerial = 0x536f756e; // "Soun"

    // `width` and `height` are multiples of 16 (Theora's blocks); every frame is
    // width x height RGBA pixels, top row first.
    FilmWriter(int width, int height, int framesPerSecond);

    void addFrame(const std::vector<std::uint8_t>& rgba);
    // Mono samples from -1 to 1; no samples makes a silent film.
    void setSound(std::vector<float> samples, int rate);

    // Writes the film; throws AssetError when it cannot be encoded or written.
    void write(const std::string& path) const;

private:
    struct Page
    {
        std::vector<unsigned char> bytes;
        double endSeconds; // when the last packet ending on the page is due
    };

    void encodePicture(std::vector<Page>& headers, std::vector<Page>& data) const;
    void encodeSound(std::vector<Page>& headers, std::vector<Page>& data) const;

    int width;
    int height;
    int framesPerSecond;
    std::vector<std::vector<std::uint8_t>> frames;
    std::vector<float> samples;
    int rate = 0;
};

} // namespace AssetBuild
