// Is every hit heard? An autopilot game from the start of "Ingame", its mix rendered by the
// headless device in step with game time (the same Mixer a sound card gets), and for each
// sound at fighting range (16 to 24 units from the listener) the rise of the high band in the
// 50 ms after it starts (see HitAudibility.h); then the stereo width of the whole capture and
// the level of a sound straight to the right.
//
//   bench_battle_audibility [--from S] [--seconds S] [--wav FILE]   (from the repository root)
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "HitAudibility.h"
#include "LevelStats.h"
#include "MixedIngame.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/audio/Spatial.h"
#include "engine/core/Engine.h"
#include "engine/setup/EngineSetup.h"
#include "game/GameTypes.h"
#include "game/autopilot/Autopilot.h"

namespace {

constexpr int kRate = 44100;
constexpr int kFps = 60;
// Must divide without a remainder, or the sound would drift against the game's time.
constexpr int kFramesPerTick = kRate / kFps;  // 735: whole samples per frame
constexpr float kNear = 16.0f, kFar = 24.0f;  // where the fights happen

// Writes the 44 byte header and then the samples, in the machine's own byte order; the format
// wants little-endian. False when the file can't be opened, the samples are cut short or closing
// fails.
bool writeWav(const std::string& path, const std::vector<int16_t>& stereo) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    const auto bytes = static_cast<uint32_t>(stereo.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // The size field leaves out the first 8 bytes of the file, hence 36 more than the samples.
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    // A 16 byte format block: plain PCM, two channels, the rate, 44100 * 4 = 176400 bytes a
    // second, 4 bytes for each stereo pair, 16 bits a sample.
    u32(16), u16(1), u16(2), u32(kRate), u32(kRate * 4), u16(4), u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    const bool ok = std::fwrite(stereo.data(), 2, stereo.size(), f) == stereo.size();
    // The close comes first so that it happens even after a failed write. It can fail by itself,
    // when buffered data can't be flushed.
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    double from = 0.0, seconds = 60.0;
    std::string wavPath;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option given last, without its value, fails this test and ends at the usage text.
        if (a == "--from" && i + 1 < argc) {
            from = std::atof(argv[++i]);
        } else if (a == "--seconds" && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else if (a == "--wav" && i + 1 < argc) {
            wavPath = argv[++i];
        } else {
            std::cerr << "usage: bench_battle_audibility [--from S] [--seconds S] [--wav FILE]\n";
            return 2;
        }
    }

    // Declared before the engine, so it is destroyed after it.
    game::Autopilot pilot;
    sb::Engine engine(game::allComponentTypes());
    auto* device = sb::bench::startMixedIngame(engine, pilot);
    if (!device) return 2;
    std::vector<int16_t> mix, block(2 * kFramesPerTick);
    std::vector<sb::bench::SoundEvent> events;
    const auto skip = static_cast<long long>(from * kFps);
    const auto frames = static_cast<long long>(seconds * kFps);
    for (long long f = 0; f < skip + frames; ++f) {
        // The skipped stretch is played and rendered in full as well: the battle and the mixer's
        // state must be what they would be at that moment. Taking the records in every frame also
        // keeps sounds from before the start out of the first measured one.
        engine.frame(1.0f / kFps);
        std::vector<sb::audio::PlayRecord> plays = device->takePlays();
        device->render(block.data(), kFramesPerTick);
        if (f < skip) continue;
        // The position in stereo pairs, not in single samples, taken before this block is added.
        // After ten captured frames it is 7350.
        const auto at = mix.size() / 2;
        mix.insert(mix.end(), block.begin(), block.end());
        const auto& listener = device->listener();
        for (const sb::audio::PlayRecord& play : plays) {
            // A sound without a position, or one played with no listener, stays at 0. That is
            // under the 16 units of fighting range, so it can count only in the figures for any
            // distance.
            float distance = 0.0f;
            if (play.position && listener)
                distance = std::sqrt(std::pow(play.position->x - listener->position.x, 2.0f) +
                                     std::pow(play.position->y - listener->position.y, 2.0f) +
                                     std::pow(play.position->z - listener->position.z, 2.0f));
            events.push_back({play.clipName, at, distance});
        }
    }
    game::Autopilot::detach(engine);

    std::printf(
        "battle from %.0f s for %.0f s: sounds %g to %g units away, the high band's "
        "rise in the %g ms after each (heard: %g dB or more)\n",
        from, seconds, kNear, kFar, sb::bench::kRiseWindowSeconds * 1000, sb::bench::kHeardRiseDb);
    const auto atRange = sb::bench::measureAudibility(mix, kRate, events, kNear, kFar);
    // Goes through the clips heard at any distance, so one that never played at fighting range
    // still gets a line saying so.
    for (const auto& [clip, all] : sb::bench::measureAudibility(mix, kRate, events, 0.0f, 1e9f)) {
        const auto near = atRange.find(clip);
        if (near == atRange.end())
            std::printf("  %-15s    0 events at range", clip.c_str());
        else
            std::printf("  %-15s %4d events  heard %5.1f %%  mean rise %+5.1f dB", clip.c_str(),
                        near->second.events, 100.0 * near->second.heard / near->second.events,
                        near->second.meanRiseDb);
        std::printf("   (at any distance: %4d, %5.1f %%, %+5.1f dB)\n", all.events,
                    100.0 * all.heard / all.events, all.meanRiseDb);
    }
    const sb::bench::StereoWidth width = sb::bench::measureWidth(mix);
    // The level of the side is given relative to the middle, so its sign is turned to print how
    // far it lies under it.
    std::printf("stereo: left-right correlation %.4f, side %.1f dB under the middle\n",
                width.correlation, -width.sideToMidDb);
    // Worked out from a fixed listener and a source 20 units along the x axis, so this figure does
    // not depend on the battle.
    const sb::audio::StereoGains right = sb::audio::spatialGains(
        sb::audio::ListenerPose{{0, 0, 0}, {1, 0, 0}}, {20, 0, 0}, 6.0f, 1.0f);
    // Gains are amplitudes, hence the factor 20: twice the gain is about 6 dB.
    std::printf("a sound 90 degrees to the right: right ear %.1f dB over the left\n",
                20.0 * std::log10(right.right / right.left));
    std::printf("levels: %s\n",
                sb::bench::describeLevels(sb::bench::measureLevels(mix, kRate)).c_str());
    // Done last, so the figures are already printed if the file can't be written. That failure
    // exits with 1; a bad command line or a failed start exits with 2.
    if (!wavPath.empty() && !writeWav(wavPath, mix)) {
        std::cerr << "error: cannot write " << wavPath << "\n";
        return 1;
    }
    return 0;
}
