/*
 * Decodes the Theora picture of an Ogg file held whole in memory, paints the current frame as RGBA
 * bytes and cuts the Vorbis soundtrack out as Ogg pages. open() loads the bytes, reads headers up
 * to the first frame and then extracts the sound. From there decodeTo() pulls packets through
 * nextPacket(), and convert() paints whichever frame was decoded last. Decoding only goes forward:
 * rewind() starts over by building a new Decoder from the same bytes, so `file` has to stay filled
 * while the film is open.
 */
#include "TheoraFilm.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Tovarin
{
namespace Quenta
{

namespace
{

// Every complete page of an Ogg file in memory, in file order.
class PageReader
{
public:
    explicit PageReader(const std::vector<unsigned char>& file)
    {
        ogg_sync_init(&sync);
        if (!file.empty())
        {
            // The whole file is handed to libogg in one go, so next() never has to feed it more
            // and a result of 0 there means the end.
            char* buffer = ogg_sync_buffer(&sync, long(file.size()));
            std::memcpy(buffer, file.data(), file.size());
            ogg_sync_wrote(&sync, long(file.size()));
        }
    }
    ~PageReader() { ogg_sync_clear(&sync); }
    PageReader(const PageReader&) = delete;
    PageReader& operator=(const PageReader&) = delete;

    // The page points into the buffer of `sync`, so it is valid only while this reader lives and
    // until the next call.
    bool next(ogg_page& page)
    {
        for (;;)
        {
            const int result = ogg_sync_pageout(&sync, &page);
            if (result == 1)
                return true;
            if (result == 0)
                return false; // only a partial page is left
            // -1: bytes skipped to the next page boundary
        }
    }

private:
    ogg_sync_state sync;
};

std::uint32_t littleEndian32(const unsigned char* bytes)
{
    // Each byte is widened before its shift, so a top byte of 128 or more does not overflow a
    // signed int. Example: 44 AC 00 00 in hex gives 0xAC44, which is 44100.
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

unsigned char clampByte(int value) { return static_cast<unsigned char>(std::min(255, std::max(0, value))); }

} // namespace

// Everything libogg and libtheora hold for one pass through the file. The destructor copes with
// any half-built state, because readHeaders() drops the decoder at whatever point it fails.
struct TheoraFilm::Decoder
{
    explicit Decoder(const std::vector<unsigned char>& file) : pages(file)
    {
        th_info_init(&info);
        th_comment_init(&comment);
    }
    ~Decoder()
    {
        if (context)
            th_decode_free(context);
        if (setup)
            th_setup_free(setup);
        th_comment_clear(&comment);
        th_info_clear(&info);
        // `stream` is initialised only once a Theora stream has been found; before that there is
        // nothing in it to clear.
        if (haveStream)
            ogg_stream_clear(&stream);
    }

    PageReader pages;
    ogg_stream_state stream;
    bool haveStream = false;
    th_info info;
    th_comment comment;
    th_setup_info* setup = nullptr;
    th_dec_ctx* context = nullptr;
};

TheoraFilm::TheoraFilm() = default;
TheoraFilm::~TheoraFilm() = default;

// Back to the state of a film never opened. open() runs this first and again on failure, so a
// failed open leaves no bytes or sizes of either film behind.
void TheoraFilm::close()
{
    decoder.reset();
    file.clear();
    soundtrack.clear();
    soundtrackSeconds = 0;
    width = height = 0;
    framesDecoded = 0;
    pictureOver = false;
    sawLastPage = false;
}

bool TheoraFilm::readFile(const std::string& path, std::vector<unsigned char>& bytes, std::string& error)
{
    bytes.clear();
    std::unique_ptr<FILE, int (*)(FILE*)> in(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!in)
    {
        error = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    unsigned char chunk[65536];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, in.get())) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + got);
    // fread() returns 0 both at the end of the file and on an error; only this check tells a
    // complete file from one cut short by a read error.
    if (std::ferror(in.get()))
    {
        error = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    return true;
}

bool TheoraFilm::open(const std::string& path, std::string& error)
{
    close();
    if (!readFile(path, file, error) || !readHeaders(error))
    {
        close();
        return false;
    }
    soundtrack = extractVorbis(file, &soundtrackSeconds);
    return true;
}

// After this the next decodeTo() begins at frame 0. Should the headers fail, there is no decoder
// and the picture counts as over, so decodeTo() returns false.
void TheoraFilm::rewind()
{
    std::string ignored; // the headers were read once already
    framesDecoded = 0;
    pictureOver = false;
    sawLastPage = false;
    if (!readHeaders(ignored))
        pictureOver = true;
}

// Feeds pages to the stream and header packets to libtheora until the first frame packet shows up,
// then creates the decoding context. On failure the decoder is gone and `error` holds a phrase
// meant to follow the file's name.
bool TheoraFilm::readHeaders(std::string& error)
{
    decoder.reset(new Decoder(file));
    Decoder& d = *decoder;
    bool anyPage = false;
    ogg_packet packet;
    for (;;)
    {
        if (d.haveStream)
        {
            // Peeked, not taken: the packet that ends this loop is the first frame, and it must
            // still be queued for nextPacket(). Header packets are taken out below once they have
            // been read.
            const int peeked = ogg_stream_packetpeek(&d.stream, &packet);
            if (peeked == 1)
            {
                const int header = th_decode_headerin(&d.info, &d.comment, &d.setup, &packet);
                if (header == 0)
                    break; // the first frame: every header is in
                if (header < 0)
                {
                    error = "has a damaged Theora header";
                    decoder.reset();
                    return false;
                }
                ogg_stream_packetout(&d.stream, &packet);
                continue;
            }
            if (peeked < 0)
                continue; // a gap in the stream
        }
        ogg_page page;
        if (!d.pages.next(page))
        {
            // Tested from the least progress to the most telling: `setup` is filled only by the
            // last of the three headers, so having it here means that just the frames are absent.
            error = !anyPage       ? "is not an Ogg file"
                    : d.setup      ? "has no frames"
                    : d.haveStream ? "ends before its picture's headers are complete"
                                   : "has no Theora picture";
            decoder.reset();
            return false;
        }
        anyPage = true;
        if (d.haveStream)
        {
            // Pages of other streams are refused there.
            if (ogg_stream_pagein(&d.stream, &page) == 0 && ogg_page_eos(&page))
                sawLastPage = true;
        }
        else if (ogg_page_bos(&page))
        {
            // A picture's first packet is its identification header.
            ogg_stream_init(&d.stream, ogg_page_serialno(&page));
            // The stream is tried with throwaway structures, so a Vorbis or other stream leaves
            // nothing in `d.info`. The packet is only peeked, so for a Theora stream the loop
            // above reads the same header again, this time into the real ones.
            ogg_stream_pagein(&d.stream, &page);
            th_info probe;
            th_comment probeComment;
            th_setup_info* probeSetup = nullptr;
            th_info_init(&probe);
            th_comment_init(&probeComment);
            const bool theora = ogg_stream_packetpeek(&d.stream, &packet) == 1 &&
                                th_decode_headerin(&probe, &probeComment, &probeSetup, &packet) > 0;
            th_setup_free(probeSetup);
            th_comment_clear(&probeComment);
            th_info_clear(&probe);
            if (theora)
                d.haveStream = true;
            else
                ogg_stream_clear(&d.stream);
        }
    }
    d.context = th_decode_alloc(&d.info, d.setup);
    // A zero size or frame rate is refused here, so an open film has nonzero values for both.
    if (!d.context || d.info.pic_width == 0 || d.info.pic_height == 0 || d.info.fps_numerator == 0 ||
        d.info.fps_denominator == 0)
    {
        error = "has a Theora picture that cannot be decoded";
        decoder.reset();
        return false;
    }
    // The visible picture, not the coded frame, whose sides are multiples of 16: a picture 1080
    // rows high is coded in 1088. convert() adds the picture's offset for the same reason.
    width = int(d.info.pic_width);
    height = int(d.info.pic_height);
    fpsNumerator = d.info.fps_numerator;
    fpsDenominator = d.info.fps_denominator;
    return true;
}

// `out` must point to an ogg_packet. Its data belongs to the stream, so it has to be decoded
// before the next call. Gaps are skipped, and pages are fed in only when the stream has no whole
// packet left.
bool TheoraFilm::nextPacket(void* out)
{
    ogg_packet& packet = *static_cast<ogg_packet*>(out);
    Decoder& d = *decoder;
    for (;;)
    {
        const int result = ogg_stream_packetout(&d.stream, &packet);
        if (result == 1)
            return true;
        if (result < 0)
            continue;
        ogg_page page;
        if (!d.pages.next(page))
            return false;
        if (ogg_stream_pagein(&d.stream, &page) == 0 && ogg_page_eos(&page))
            sawLastPage = true;
    }
}

// `index` counts from 0. With 2 frames decoded, index 4 decodes frames 2, 3 and 4 and leaves
// framesDecoded at 5. No frame can be skipped, since most build on earlier ones. An index already
// passed returns true without moving back, and once the packets run out the last picture stays.
bool TheoraFilm::decodeTo(std::uint64_t index)
{
    if (!decoder)
        return false;
    while (framesDecoded <= index)
    {
        ogg_packet packet;
        if (pictureOver || !nextPacket(&packet))
        {
            pictureOver = true;
            return false;
        }
        // A packet that does not decode still takes its frame's time: the picture stays.
        th_decode_packetin(decoder->context, &packet, nullptr);
        ++framesDecoded;
    }
    return true;
}

std::uint64_t TheoraFilm::countFrames() const
{
    if (!decoder)
        return 0;
    // A reader of its own, so counting does not move the place where playback has got to.
    PageReader pages(file);
    const int serial = decoder->stream.serialno;
    ogg_int64_t last = -1;
    ogg_page page;
    // A granule position of -1 marks a page on which no packet ends, so it is passed over. The
    // last real one gives the index of the last frame, counted from 0: index 299 means 300 frames.
    while (pages.next(page))
        if (ogg_page_serialno(&page) == serial && ogg_page_granulepos(&page) >= 0)
            last = ogg_page_granulepos(&page);
    return last < 0 ? 0 : std::uint64_t(th_granule_frame(decoder->context, last) + 1);
}

// Copies without scaling: the smaller of picture and destination decides the area, and pixels
// outside it are left alone. `pitch` is in bytes. Before the first decoded frame nothing is
// written.
void TheoraFilm::convert(std::uint8_t* pixels, int destinationWidth, int destinationHeight, int pitch) const
{
    th_ycbcr_buffer planes;
    if (!decoder || framesDecoded == 0 || !pixels || th_decode_ycbcr_out(decoder->context, planes) != 0)
        return;
    const th_info& info = decoder->info;
    // Chroma is half as wide in 4:2:0 and 4:2:2, and half as high in 4:2:0 only. In 4:2:0, the
    // pixel at x 5, y 3 uses chroma sample 2, 1.
    const int xShift = info.pixel_fmt == TH_PF_444 ? 0 : 1;
    const int yShift = info.pixel_fmt == TH_PF_420 ? 1 : 0;
    const int rows = std::min(height, destinationHeight);
    const int columns = std::min(width, destinationWidth);
    for (int row = 0; row < rows; ++row)
    {
        const int y = int(info.pic_y) + row;
        const unsigned char* luma = planes[0].data + std::ptrdiff_t(y) * planes[0].stride;
        const unsigned char* blue = planes[1].data + std::ptrdiff_t(y >> yShift) * planes[1].stride;
        const unsigned char* red = planes[2].data + std::ptrdiff_t(y >> yShift) * planes[2].stride;
        std::uint8_t* out = pixels + std::ptrdiff_t(row) * pitch;
        for (int column = 0; column < columns; ++column)
        {
            const int x = int(info.pic_x) + column;
            // Studio-range BT.601, in 16.16 fixed point.
            const int c = (luma[x] - 16) * 76309;
            const int cb = blue[x >> xShift] - 128;
            const int cr = red[x >> xShift] - 128;
            // Adding 32768, half of 65536, rounds to nearest. Luma 235 with neutral chroma gives
            // 219 * 76309 + 32768, which shifts down to 255. Luma 255 would give 278, which is why
            // the results are clamped.
            out[0] = clampByte((c + 104597 * cr + 32768) >> 16);
            out[1] = clampByte((c - 25675 * cb - 53279 * cr + 32768) >> 16);
            out[2] = clampByte((c + 132201 * cb + 32768) >> 16);
            out[3] = 255;
            out += 4;
        }
    }
}

// Copies the pages of the first Vorbis stream unchanged, headers included, so their checksums
// still hold. Without such a stream the result is empty and the length 0.
std::vector<unsigned char> TheoraFilm::extractVorbis(const std::vector<unsigned char>& file, double* seconds)
{
    std::vector<unsigned char> pages;
    PageReader reader(file);
    bool found = false;
    int serial = 0;
    std::uint32_t rate = 0;
    ogg_int64_t last = 0;
    ogg_page page;
    while (reader.next(page))
    {
        // The rate sits at bytes 12 to 15 of the identification header, after the 7-byte
        // signature, a 4-byte version and the channel count; hence the minimum of 16 bytes.
        if (!found && ogg_page_bos(&page) && page.body_len >= 16 && std::memcmp(page.body, "\x01vorbis", 7) == 0)
        {
            found = true;
            serial = ogg_page_serialno(&page);
            rate = littleEndian32(page.body + 12);
        }
        if (!found || ogg_page_serialno(&page) != serial)
            continue;
        pages.insert(pages.end(), page.header, page.header + page.header_len);
        pages.insert(pages.end(), page.body, page.body + page.body_len);
        if (ogg_page_granulepos(&page) > 0)
            last = ogg_page_granulepos(&page);
    }
    // A Vorbis granule position counts samples, so a last one of 441000 at 44100 Hz makes 10
    // seconds.
    if (seconds)
        *seconds = found && rate > 0 ? double(last) / rate : 0;
    return pages;
}

} // namespace Quenta
} // namespace Tovarin
