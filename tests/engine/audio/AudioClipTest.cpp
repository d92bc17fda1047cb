/*
 * Checks the WAV parser against byte images built in memory, so no sound files are needed. A
 * WavImage holds the header fields and samples, and its bytes method writes them out as a file; a
 * test changes one field, or cuts the finished bytes, and passes the result to parseWav. Good
 * images must give back the same samples and timing, and bad ones must fail with a message that
 * names both the file and the reason.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace sb::audio {
namespace {

// Builds a canonical 44-byte-header WAV image so each case can break one field.
struct WavImage {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 44100;
    uint16_t bits = 16;
    std::vector<int16_t> samples = {0, 1000, -1000, 32767};
    bool extraChunk = false;  // a LIST chunk of odd length before "data"

    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> out;
        // WAV numbers are little-endian, so the low byte goes first here and in u32, whatever the
        // byte order of the machine.
        auto u16 = [&](uint16_t v) {
            out.push_back(v & 0xFF);
            out.push_back(v >> 8);
        };
        auto u32 = [&](uint32_t v) {
            for (int s = 0; s < 32; s += 8) out.push_back((v >> s) & 0xFF);
        };
        auto tag = [&](const char* t) {
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
        };
        const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
        tag("RIFF");
        u32(36 + data);
        tag("WAVE");
        tag("fmt ");
        u32(16);
        u16(format);
        u16(channels);
        u32(rate);
        // Bytes per second, then bytes per frame: 44100 * 1 * 16 / 8 = 88200 and 2 for the
        // defaults.
        u32(rate * channels * bits / 8);
        u16(static_cast<uint16_t>(channels * bits / 8));
        u16(bits);
        if (extraChunk) {
            tag("LIST");
            // The declared size leaves out the pad byte that RIFF adds after an odd-length chunk.
            // A reader that skips 3 bytes instead of 4 lands one byte early and misses the "data"
            // tag.
            u32(3);
            out.insert(out.end(), {'a', 'b', 'c', 0});  // 3 bytes + pad byte
        }
        tag("data");
        u32(data);
        // The cast keeps the two's complement bits: -1000 becomes 0xFC18 and is written as 18 FC.
        for (int16_t s : samples) u16(static_cast<uint16_t>(s));
        return out;
    }
};

TEST(AudioClip, DecodesMonoAndStereoPcmSkippingUnknownChunks) {
    WavImage mono;
    mono.extraChunk = true;
    std::string err;
    auto clip = parseWav(mono.bytes(), "mono.wav", "mono", err);
    ASSERT_TRUE(clip) << err;
    EXPECT_EQ(clip->samples, mono.samples);
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(clip->sampleRate, 44100);
    EXPECT_DOUBLE_EQ(clip->durationSeconds(), 4.0 / 44100);

    WavImage stereo;
    // The same four samples now make two frames of two channels, so the duration counts frames and
    // not samples.
    stereo.channels = 2;
    stereo.rate = 22050;
    clip = parseWav(stereo.bytes(), "stereo.wav", "stereo", err);
    ASSERT_TRUE(clip) << err;
    EXPECT_EQ(clip->frameCount(), 2u);
    EXPECT_DOUBLE_EQ(clip->durationSeconds(), 2.0 / 22050);
}

TEST(AudioClip, RejectsUnsupportedOrBrokenFilesNamingTheFile) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* expected;  // part of the message
    };
    std::vector<Case> cases;
    {
        WavImage w;
        w.format = 3;  // IEEE float
        cases.push_back({"float", w.bytes(), "sample format 3"});
    }
    {
        WavImage w;
        w.bits = 8;
        cases.push_back({"8-bit", w.bytes(), "8-bit"});
    }
    {
        WavImage w;
        w.channels = 6;
        cases.push_back({"5.1", w.bytes(), "channel count 6"});
    }
    {
        auto bytes = WavImage{}.bytes();
        // The full image is 44 + 8 = 52 bytes; 49 are left, with 5 of the 8 data bytes the header
        // declares.
        bytes.resize(bytes.size() - 3);
        cases.push_back({"truncated", bytes, "declares 8 bytes"});
    }
    {
        auto bytes = WavImage{}.bytes();
        // 12 bytes of RIFF header and 24 of the fmt chunk, which ends the image just before the
        // "data" tag.
        bytes.resize(36);  // header without a data chunk
        cases.push_back({"no data", bytes, "no 'data' chunk"});
    }
    cases.push_back({"empty", {}, "not a RIFF/WAVE file"});
    // Twelve bytes, as many as a RIFF/WAVE header takes, so the text has to be refused for its
    // content and not its length.
    cases.push_back({"text",
                     {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'},
                     "not a RIFF/WAVE file"});

    for (const auto& c : cases) {
        std::string err;
        EXPECT_FALSE(parseWav(c.bytes, "assets/sounds/bad.wav", "bad", err)) << c.what;
        EXPECT_NE(err.find("assets/sounds/bad.wav"), std::string::npos) << c.what << ": " << err;
        EXPECT_NE(err.find(c.expected), std::string::npos) << c.what << ": " << err;
    }
}

}  // namespace
}  // namespace sb::audio
