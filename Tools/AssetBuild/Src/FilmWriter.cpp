/*
 * Encodes RGBA frames and optional mono sound into one Ogg file holding a Theora stream and a
 * Vorbis stream. Frames and sound are only stored until write is called, so the whole film sits in
 * memory uncompressed. encodePicture and encodeSound each run an encoder, pass its packets through
 * a PageSink and return header pages apart from data pages, which carry their end time. write then
 * merges the data pages by that time, so that picture and sound of one moment lie close together
 * in the file.
 */
#include "FilmWriter.h"

#include "Manifest.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>
#include <memory>

namespace AssetBuild
{

namespace
{

// Pages of one stream, collected as they are made.
class PageSink
{
public:
    // The serial is stamped on the stream's pages and tells a player which stream a page belongs
    // to, so the two streams of a film need different ones.
    explicit PageSink(int serial) { ogg_stream_init(&stream, serial); }
    ~PageSink() { ogg_stream_clear(&stream); }
    // A copy would share libogg's buffers, and both destructors would free them.
    PageSink(const PageSink&) = delete;
    PageSink& operator=(const PageSink&) = delete;

    // libogg copies the packet's data, so the encoder may reuse its memory for the next packet.
    void add(ogg_packet& packet) { ogg_stream_packetin(&stream, &packet); }

    // Pages that are full (or every page left, with `flush`), timed by `seconds` of
    // their granule position.
    template <typename Seconds>
    void take(std::vector<std::vector<unsigned char>>& bytes, std::vector<double>& ends, bool flush, Seconds seconds)
    {
        // The page only points into the stream's buffers, which later calls may overwrite, so
        // header and body are copied out at once.
        ogg_page page;
        while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page))
        {
            std::vector<unsigned char> one(page.header, page.header + page.header_len);
            one.insert(one.end(), page.body, page.body + page.body_len);
            bytes.push_back(std::move(one));
            const ogg_int64_t granule = ogg_page_granulepos(&page);
            // A negative granule position means that no packet ends on this page. It takes the
            // time of the page before it, or 0 when there is none, which keeps `ends` as long as
            // `bytes` and its times from falling back.
            ends.push_back(granule < 0 ? (ends.empty() ? 0.0 : ends.back()) : seconds(granule));
        }
    }

private:
    ogg_stream_state stream;
};

std::uint8_t clampByte(int value) { return std::uint8_t(std::min(255, std::max(0, value))); }

} // namespace

FilmWriter::FilmWriter(int width, int height, int framesPerSecond)
    : width(width), height(height), framesPerSecond(framesPerSecond)
{
    if (width <= 0 || height <= 0 || width % 16 != 0 || height % 16 != 0 || framesPerSecond <= 0)
        throw AssetError("a film of " + std::to_string(width) + "x" + std::to_string(height) + " at " +
                         std::to_string(framesPerSecond) +
                         " frames a second cannot be encoded (sizes are multiples "
                         "of 16)");
}

void FilmWriter::addFrame(const std::vector<std::uint8_t>& rgba)
{
    // Casting the width first makes the product a size_t. A 320x240 frame must have 320 * 240 * 4
    // = 307200 bytes.
    if (rgba.size() != std::size_t(width) * height * 4)
        throw AssetError("a film frame of " + std::to_string(rgba.size()) + " bytes is not " + std::to_string(width) +
                         "x" + std::to_string(height) + " RGBA");
    frames.push_back(rgba);
}

void FilmWriter::setSound(std::vector<float> mono, int sampleRate)
{
    // A second call replaces the earlier sound, and an empty list leaves the film without a sound
    // stream.
    samples = std::move(mono);
    rate = sampleRate;
}

void FilmWriter::encodePicture(std::vector<Page>& headers, std::vector<Page>& data) const
{
    th_info info;
    th_info_init(&info);
    // The coded frame equals the visible picture, with no padding round it. Theora codes in blocks
    // of 16, which is why the constructor insists on multiples of 16.
    info.frame_width = info.pic_width = std::uint32_t(width);
    info.frame_height = info.pic_height = std::uint32_t(height);
    info.fps_numerator = std::uint32_t(framesPerSecond);
    info.fps_denominator = 1;
    info.aspect_numerator = info.aspect_denominator = 1;
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = TH_PF_420;
    info.quality = 48;
    // The low 6 bits of a granule position count the frames since the last keyframe, so keyframes
    // are at most 64 frames apart.
    info.keyframe_granule_shift = 6;
    // The encoder keeps its own copy of the settings, so `info` can be cleared straight away. The
    // deleter frees the encoder on the throwing paths too.
    std::unique_ptr<th_enc_ctx, void (*)(th_enc_ctx*)> encoder(th_encode_alloc(&info), &th_encode_free);
    th_info_clear(&info);
    if (!encoder)
        throw AssetError("the Theora encoder refuses the film's settings");

    PageSink sink(TheoraSerial);
    std::vector<std::vector<unsigned char>> bytes;
    std::vector<double> ends;
    auto seconds = [&](ogg_int64_t granule) { return th_granule_time(encoder.get(), granule); };
    th_comment comment;
    th_comment_init(&comment);
    ogg_packet packet;
    bool first = true;
    // Each call gives one header packet, and all of them must be drawn before the first frame goes
    // in.
    while (th_encode_flushheader(encoder.get(), &comment, &packet) > 0)
    {
        sink.add(packet);
        if (first) // the identification header opens the stream on a page of its own
            sink.take(bytes, ends, true, seconds);
        first = false;
    }
    th_comment_clear(&comment);
    // Flushing here makes the first frame start on a fresh page, as Theora in Ogg requires.
    sink.take(bytes, ends, true, seconds);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        headers.push_back(Page{std::move(bytes[i]), 0.0});
    // The moved-from pages are dropped together with their times, so that index i means the same
    // page in both lists for the data below.
    bytes.clear();
    ends.clear();

    // 4:2:0 planes, studio-range BT.601.
    const int chromaWidth = width / 2, chromaHeight = height / 2;
    std::vector<unsigned char> luma(std::size_t(width) * height), blue(std::size_t(chromaWidth) * chromaHeight),
        red(blue.size());
    for (std::size_t f = 0; f < frames.size(); ++f)
    {
        const std::vector<std::uint8_t>& rgba = frames[f];
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
                // Fixed point with 16 fraction bits; 32768 is the half that rounds. Black gives
                // 16, and white gives 56284 * 255 + 32768, which divides to 219 and ends as 235.
                luma[std::size_t(y) * width + x] =
                    clampByte((16829 * p[0] + 33039 * p[1] + 6416 * p[2] + 32768) / 65536 + 16);
            }
        for (int y = 0; y < chromaHeight; ++y)
            for (int x = 0; x < chromaWidth; ++x)
            {
                // One chroma sample covers a 2x2 block, which stays inside the picture because
                // both sides are even. Each sum reaches at most 1020, so the products below fit an
                // int.
                int r = 0, g = 0, b = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                    {
                        const std::uint8_t* p = &rgba[(std::size_t(y * 2 + dy) * width + x * 2 + dx) * 4];
                        r += p[0];
                        g += p[1];
                        b += p[2];
                    }
                // Dividing by 4 turns the sums into an average. The three weights add up to 0, so
                // any grey gives 128; a pure blue block gives 28784 * 1020 / 4 / 65536 = 111, then
                // 239.
                blue[std::size_t(y) * chromaWidth + x] =
                    clampByte((-9714 * r - 19070 * g + 28784 * b) / 4 / 65536 + 128);
                red[std::size_t(y) * chromaWidth + x] = clampByte((28784 * r - 24103 * g - 4681 * b) / 4 / 65536 + 128);
            }
        th_ycbcr_buffer planes;
        // Theora expects the planes in the order luma, blue, red. The third value is the stride in
        // bytes, equal to the width as rows are packed.
        planes[0] = th_img_plane{width, height, width, luma.data()};
        planes[1] = th_img_plane{chromaWidth, chromaHeight, chromaWidth, blue.data()};
        planes[2] = th_img_plane{chromaWidth, chromaHeight, chromaWidth, red.data()};
        if (th_encode_ycbcr_in(encoder.get(), planes) != 0)
            throw AssetError("the Theora encoder refuses frame " + std::to_string(f));
        // The flag marks the stream's last packet, so it is 1 for the final frame only: f = 47 in
        // a film of 48.
        const int last = f + 1 == frames.size() ? 1 : 0;
        while (th_encode_packetout(encoder.get(), last, &packet) > 0)
            sink.add(packet);
        sink.take(bytes, ends, false, seconds);
    }
    // Writes out the last page, which may be only partly full.
    sink.take(bytes, ends, true, seconds);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        data.push_back(Page{std::move(bytes[i]), ends[i]});
}

void FilmWriter::encodeSound(std::vector<Page>& headers, std::vector<Page>& data) const
{
    vorbis_info info;
    vorbis_info_init(&info);
    // One channel at variable bit rate. The Vorbis structs have no destructors, so the failing
    // path clears `info` by hand before it throws.
    if (vorbis_encode_init_vbr(&info, 1, rate, 0.4f) != 0)
    {
        vorbis_info_clear(&info);
        throw AssetError("the Vorbis encoder refuses sound at " + std::to_string(rate) + " Hz");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    // `dsp` keeps a pointer to `info`, which therefore has to outlive it.
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);

    PageSink sink(VorbisSerial);
    std::vector<std::vector<unsigned char>> bytes;
    std::vector<double> ends;
    auto seconds = [&](ogg_int64_t granule) { return vorbis_granule_time(&dsp, granule); };
    ogg_packet identification, commentPacket, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &identification, &commentPacket, &codebooks);
    sink.add(identification);
    sink.take(bytes, ends, true, seconds); // alone on the stream's first page
    sink.add(commentPacket);
    sink.add(codebooks);
    // The comment and codebook headers may share pages, but the flush keeps sound data off them,
    // as Vorbis in Ogg requires.
    sink.take(bytes, ends, true, seconds);
    for (auto& page : bytes)
        headers.push_back(Page{std::move(page), 0.0});
    bytes.clear();
    ends.clear();

    const std::size_t chunk = 4096;
    // Feeds the samples in pieces, then goes round once more with a count of 0: 10000 samples go
    // in as 4096, 4096, 1808 and 0. That last round also drains the blocks the encoder still held
    // back.
    for (std::size_t at = 0;;)
    {
        const std::size_t count = std::min(chunk, samples.size() - at);
        if (count > 0)
        {
            float** buffer = vorbis_analysis_buffer(&dsp, int(count));
            // The encoder's buffer has one array per channel, and mono uses just the first.
            std::copy(samples.begin() + long(at), samples.begin() + long(at + count), buffer[0]);
        }
        vorbis_analysis_wrote(&dsp, int(count)); // 0 marks the end
        // A piece may yield no block, one or several, because the encoder chooses block sizes and
        // looks ahead.
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            // No packet is passed here since the bitrate calls below hand the packets out.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1)
                sink.add(packet);
        }
        sink.take(bytes, ends, false, seconds);
        if (count == 0)
            break;
        at += count;
    }
    sink.take(bytes, ends, true, seconds);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        data.push_back(Page{std::move(bytes[i]), ends[i]});

    // Cleared in reverse order of setup, since the block refers to `dsp` and `dsp` to `info`.
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
}

// Encodes afresh from the stored frames and sound on every call, and opens the file only after
// encoding has succeeded.
void FilmWriter::write(const std::string& path) const
{
    if (frames.empty())
        throw AssetError(path + ": a film needs at least one frame");
    std::vector<Page> pictureHeaders, pictureData, soundHeaders, soundData;
    encodePicture(pictureHeaders, pictureData);
    if (!samples.empty())
        encodeSound(soundHeaders, soundData);

    // Every stream's first page, then the rest of the headers, then the data by time.
    std::vector<const Page*> order;
    // `order` points into the four page lists, so they must not change from here on. Ogg wants the
    // first pages of all streams ahead of any other page.
    order.push_back(&pictureHeaders.front());
    if (!soundHeaders.empty())
        order.push_back(&soundHeaders.front());
    for (std::size_t i = 1; i < pictureHeaders.size(); ++i)
        order.push_back(&pictureHeaders[i]);
    for (std::size_t i = 1; i < soundHeaders.size(); ++i)
        order.push_back(&soundHeaders[i]);
    std::size_t p = 0, s = 0;
    while (p < pictureData.size() || s < soundData.size())
    {
        // The size tests come first to guard the indexing once a list is used up. On equal times
        // the picture goes first. Picture pages ending at 0.5 and 1.0 and sound pages at 0.4 and
        // 0.9 come out as 0.4, 0.5, 0.9, 1.0.
        const bool pictureFirst =
            s == soundData.size() || (p < pictureData.size() && pictureData[p].endSeconds <= soundData[s].endSeconds);
        order.push_back(pictureFirst ? &pictureData[p++] : &soundData[s++]);
    }

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const Page* page : order)
        out.write(reinterpret_cast<const char*>(page->bytes.data()), std::streamsize(page->bytes.size()));
    // A failed open or write leaves the stream in a failed state, so this one test after the flush
    // covers them all.
    if (!out.flush())
        throw AssetError(path + ": cannot be written");
}

} // namespace AssetBuild
