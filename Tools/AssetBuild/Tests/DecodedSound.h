#pragma once
// DecodedSound reads a sound file the asset build wrote back through
// libsndfile, as the game's audio player does: its format, rate, channels,
// length and peak level. A file that cannot be read fails the test.

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

struct DecodedSound
{
    SF_INFO info{};
    float peak = 0.0f;

    static DecodedSound read(const std::filesystem::path& file)
    {
        DecodedSound decoded;
        SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &decoded.info);
        EXPECT_NE(sound, nullptr) << file << ": " << sf_strerror(nullptr);
        if (!sound)
            return decoded;
        std::vector<float> samples(static_cast<std::size_t>(decoded.info.frames * decoded.info.channels));
        EXPECT_EQ(sf_readf_float(sound, samples.data(), decoded.info.frames), decoded.info.frames) << file;
        sf_close(sound);
        for (float sample : samples)
            decoded.peak = std::max(decoded.peak, std::fabs(sample));
        return decoded;
    }
};
