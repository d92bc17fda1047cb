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

struct ShippedClip {
    const char* name;
    double minSeconds, maxSeconds;
};

// Every clip the game plays, with the length range it must have to do its job: one-shots
// short enough to fire repeatedly, music long enough to carry its scene.
const ShippedClip kShipped[] = {
    {"bgm", 60, 90},
    {"title_bgm", 20, 40},
    {"ending_bgm", 11.5, 12.5},
    {"player_shot", 0.05, 0.5},
    {"enemy_shot", 0.05, 0.6},
    {"bullet_hit", 0.03, 0.5},
    {"enemy_hit", 0.05, 0.6},
    {"explosion", 0.5, 3},
    {"footstep", 0.05, 0.4},
    {"enemy_footstep", 0.05, 0.6},
    {"shield_up", 0.2, 1.5},
    {"shield_down", 0.2, 1.5},
    {"gate_open", 0.5, 3},
    {"energy_ball", 0.2, 2},
    {"warning", 0.5, 3},
    {"stage_end", 0.5, 3},
    {"game_over", 1, 5},
    {"birth", 0.3, 2},
    {"box_break", 0.2, 1.5},
    {"click", 0.01, 0.2},
    {"box_hit", 0.05, 0.4},
    {"enemy_down", 0.2, 1.5},
    {"player_hurt", 0.1, 0.6},
    {"low_hp", 0.2, 1.2},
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
        // -40 dBFS over the whole clip: far above silence or a stray click.
        EXPECT_GT(rms(*clip), 0.01) << shipped.name;
        int peak = 0;
        for (int16_t s : clip->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_LT(peak, 32767) << shipped.name << " clips at full scale";
        // Faded ends: no step when playback starts or stops. The music is lossy-coded, whose
        // edges ring a little (about 2 % of full scale).
        const int edge = shipped.minSeconds >= 10 ? 1200 : 300;
        EXPECT_LT(std::abs(clip->samples.front()), edge) << shipped.name;
        EXPECT_LT(std::abs(clip->samples.back()), edge) << shipped.name;
    }
    EXPECT_EQ(library.loadedCount(), std::size(kShipped));
}

TEST(ClipLibrary, CachesLoadedClipsAndNamesTheFileOnFailure) {
    const sb::test::ScratchDir scratch("stagebreak-clip-library");
    const std::filesystem::path& folder = scratch.path();
    std::ofstream(folder / "broken.wav", std::ios::binary) << "RIFF\x04\0\0\0WAVEjunk";
    std::filesystem::copy_file("assets/sounds/click.wav", folder / "click.wav",
                               std::filesystem::copy_options::overwrite_existing);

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
    std::filesystem::copy_file("assets/sounds/click.wav", folder / "tune.wav", over);
    std::filesystem::copy_file("assets/sounds/click.wav", folder / "plain.wav", over);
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
