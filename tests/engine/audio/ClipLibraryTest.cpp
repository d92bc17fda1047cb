#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/ClipLibrary.h"
#include "tests/support/ScratchDir.h"

namespace sb::audio {
namespace {

double rms(const AudioClip& clip) {
    double sum = 0.0;
    for (int16_t s : clip.samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(clip.samples.size())) / 32768.0;
}

// What a clip plays: its own samples, or its sections' parts in their order.
std::vector<const AudioClip*> playedParts(const AudioClip& clip) {
    if (!clip.sections) return {&clip};
    std::vector<const AudioClip*> parts;
    for (std::size_t part : clip.sections->order) parts.push_back(&clip.sections->parts[part]);
    return parts;
}

// A short 16-bit mono WAV file of a rising ramp.
void writeWav(const std::filesystem::path& path, int rate, int frames) {
    std::string s = "RIFF";
    auto put = [&s](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put(36 + 2 * static_cast<uint32_t>(frames), 4);
    s += "WAVEfmt ";
    put(16, 4), put(1, 2), put(1, 2), put(static_cast<uint32_t>(rate), 4);
    put(static_cast<uint32_t>(rate) * 2, 4), put(2, 2), put(16, 2);
    s += "data";
    put(2 * static_cast<uint32_t>(frames), 4);
    for (int i = 0; i < frames; ++i) put(static_cast<uint32_t>(i * 10), 2);
    std::ofstream(path, std::ios::binary) << s;
}

struct ShippedClip {
    const char* name;
    double minSeconds, maxSeconds;
};

// Every clip the game plays, with the length range it must have to do its job: one-shots
// short enough to fire repeatedly, music long enough to carry its scene.
const ShippedClip kShipped[] = {
    // The battle's music outlasts the slowest game (about 30 minutes); the title's a long wait.
    {"bgm", 40 * 60, 60 * 60},  {"title_bgm", 10 * 60, 30 * 60},
    {"ending_bgm", 11.5, 12.5}, {"player_shot", 0.05, 0.5},
    {"enemy_shot", 0.05, 0.6},  {"bullet_hit", 0.03, 0.5},
    {"enemy_hit", 0.05, 0.6},   {"explosion", 0.5, 3},
    {"footstep", 0.05, 0.4},    {"enemy_footstep", 0.05, 0.6},
    {"shield_up", 0.2, 1.5},    {"shield_down", 0.2, 1.5},
    {"gate_open", 0.5, 3},      {"energy_ball", 0.2, 2},
    {"warning", 0.5, 3},        {"stage_end", 0.5, 3},
    {"game_over", 1, 5},        {"birth", 0.3, 2},
    {"box_break", 0.2, 1.5},    {"click", 0.01, 0.2},
    {"box_hit", 0.05, 0.4},     {"enemy_down", 0.2, 1.5},
    {"player_hurt", 0.1, 0.6},  {"low_hp", 0.2, 1.2},
    {"shield_ready", 0.2, 1.0},
};

TEST(ClipLibrary, EveryShippedClipLoadsIsAudibleAndFitsItsPurpose) {
    ClipLibrary library("assets/sounds");
    for (const auto& shipped : kShipped) {
        std::string err;
        const AudioClip* clip = library.get(shipped.name, err);
        ASSERT_NE(clip, nullptr) << err;
        EXPECT_EQ(clip->name, shipped.name);
        EXPECT_EQ(clip->channels, 1) << shipped.name;
        EXPECT_TRUE(clip->sampleRate == 44100 || clip->sampleRate == 22050) << shipped.name;
        EXPECT_GE(clip->durationSeconds(), shipped.minSeconds) << shipped.name;
        EXPECT_LE(clip->durationSeconds(), shipped.maxSeconds) << shipped.name;
        const std::vector<const AudioClip*> parts = playedParts(*clip);
        for (const AudioClip* part : parts) {
            // -40 dBFS over the whole clip: far above silence or a stray click.
            EXPECT_GT(rms(*part), 0.01) << shipped.name << " " << part->name;
            int peak = 0;
            for (int16_t s : part->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
            EXPECT_LT(peak, 32767) << shipped.name << " " << part->name << " clips at full scale";
        }
        // Faded ends: no step when playback starts or stops. Every clip is lossy-coded, whose
        // edges ring a little: the effects' by up to 2 % of full scale, the music's (coded at
        // a lower quality) by up to 4 %. A sectioned piece's last section is
        // also one of its middle ones, cut where the next begins: its end comes long after the
        // game it plays under, and only its start is checked.
        const int edge = shipped.minSeconds >= 10 ? 1200 : 650;
        EXPECT_LT(std::abs(parts.front()->samples.front()), edge) << shipped.name;
        if (!clip->sections) {
            EXPECT_LT(std::abs(clip->samples.back()), edge) << shipped.name;
        }
    }
    EXPECT_EQ(library.loadedCount(), std::size(kShipped));
}

TEST(ClipLibrary, ASectionPlanPlaysItsSectionsInOrderAndNamesWhatIsWrong) {
    const sb::test::ScratchDir scratch("stagebreak-clip-library-plan");
    const std::filesystem::path& folder = scratch.path();
    writeWav(folder / "a.wav", 22050, 100);
    writeWav(folder / "b.wav", 22050, 50);
    writeWav(folder / "fast.wav", 44100, 50);
    std::ofstream(folder / "piece.json") << R"({"sections": ["a", "b"], "order": [0, 1, 1, 0]})";
    ClipLibrary library(folder.string());
    std::string err;
    const AudioClip* piece = library.get("piece", err);
    ASSERT_NE(piece, nullptr) << err;
    ASSERT_TRUE(piece->sections);
    EXPECT_EQ(piece->name, "piece");
    EXPECT_EQ(piece->sampleRate, 22050);
    EXPECT_EQ(piece->frameCount(), 300u) << "100 + 50 + 50 + 100";
    EXPECT_EQ(piece->sections->parts.size(), 2u) << "each section is kept once";

    const struct {
        const char* plan;
        const char* named;  // what the error must point at
    } broken[] = {
        {"{ not json", "not a JSON object"},
        {R"({"order": [0]})", "\"sections\""},
        {R"({"sections": ["a"]})", "\"order\""},
        {R"({"sections": ["a"], "order": [0, 1]})", "\"order\"[1]"},
        {R"({"sections": ["a"], "order": [-1]})", "\"order\"[0]"},
        {R"({"sections": ["a", "missing"], "order": [0]})", "missing.wav"},
        {R"({"sections": ["a", "../a"], "order": [0]})", "\"sections\"[1]"},
        {R"({"sections": ["a", "fast"], "order": [0]})", "44100 Hz"},
        {R"({"sections": ["piece"], "order": [0]})", "another section plan"},
    };
    for (const auto& c : broken) {
        std::ofstream(folder / "bad.json", std::ios::trunc) << c.plan;
        EXPECT_EQ(library.get("bad", err), nullptr) << c.plan;
        EXPECT_NE(err.find((folder / "bad.json").string()), std::string::npos) << err;
        EXPECT_NE(err.find(c.named), std::string::npos) << c.plan << ": " << err;
    }
}

TEST(ClipLibrary, CachesLoadedClipsAndNamesTheFileOnFailure) {
    const sb::test::ScratchDir scratch("stagebreak-clip-library");
    const std::filesystem::path& folder = scratch.path();
    std::ofstream(folder / "broken.wav", std::ios::binary) << "RIFF\x04\0\0\0WAVEjunk";
    writeWav(folder / "click.wav", 44100, 200);

    ClipLibrary library(folder.string());
    std::string err;
    const AudioClip* first = library.get("click", err);
    ASSERT_NE(first, nullptr) << err;
    std::filesystem::remove(folder / "click.wav");
    EXPECT_EQ(library.get("click", err), first) << "a loaded clip is not read again";

    EXPECT_EQ(library.get("missing", err), nullptr);
    EXPECT_NE(err.find(library.pathFor("missing")), std::string::npos) << err;
    EXPECT_EQ(library.get("broken", err), nullptr);
    EXPECT_NE(err.find(library.pathFor("broken")), std::string::npos) << err;
    EXPECT_EQ(library.get("../click", err), nullptr) << "names stay inside the folder";
    EXPECT_EQ(library.loadedCount(), 1u);
}

TEST(ClipLibrary, TakesTheOggOfANameBeforeItsWavAndNamesABrokenOgg) {
    const sb::test::ScratchDir scratch("stagebreak-clip-library-ogg");
    const std::filesystem::path& folder = scratch.path();
    const auto over = std::filesystem::copy_options::overwrite_existing;
    std::filesystem::copy_file("assets/sounds/ending_bgm.ogg", folder / "tune.ogg", over);
    writeWav(folder / "tune.wav", 44100, 200);
    writeWav(folder / "plain.wav", 44100, 200);
    std::ofstream(folder / "broken.ogg", std::ios::binary) << "OggS\0\2 not a vorbis stream";

    ClipLibrary library(folder.string());
    std::string err;
    const AudioClip* tune = library.get("tune", err);
    ASSERT_NE(tune, nullptr) << err;
    EXPECT_EQ(tune->sampleRate, 22050) << "the Ogg music, not the WAV click";
    EXPECT_GT(tune->durationSeconds(), 11.0);
    const AudioClip* plain = library.get("plain", err);
    ASSERT_NE(plain, nullptr) << "a WAV alone still loads: " << err;
    EXPECT_EQ(plain->sampleRate, 44100);
    EXPECT_EQ(library.get("broken", err), nullptr);
    EXPECT_NE(err.find((folder / "broken.ogg").string()), std::string::npos) << err;
    EXPECT_NE(err.find("Ogg Vorbis"), std::string::npos) << err;
}

}  // namespace
}  // namespace sb::audio
