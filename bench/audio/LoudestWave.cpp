// The loudest wave's mix, measured: stage box 4 (55 enemies, the largest wave) is broken in
// front of the player and the autopilot fights it while the headless device renders the same
// mix a sound card would get (the engine's Mixer), in step with game time.
//
//   bench_loudest_wave [--seconds S] [--wav FILE]   renders and measures the wave
//   bench_loudest_wave --analyze FILE.raw           measures a recording of SDL's disk driver
//                                                   (16-bit stereo at 44.1 kHz)
// Run from the repository root (scenes/ and assets/).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "LevelStats.h"
#include "MixedIngame.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/console/Console.h"
#include "engine/core/Engine.h"
#include "engine/setup/EngineSetup.h"
#include "game/GameTypes.h"
#include "game/autopilot/Autopilot.h"
#include "tools/cli/CommandLine.h"

namespace {

constexpr int kRate = 44100;
constexpr int kFps = 60;
// The division must come out even: with a truncated quotient each tick would render slightly too
// little sound, and the mix would drift behind game time.
constexpr int kFramesPerTick = kRate / kFps;  // 735: whole samples per frame

int analyze(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "error: cannot open " << path << "\n";
        return 2;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    // The halving drops an odd last byte. The bytes are taken as samples in the host's byte order,
    // from the first byte on, with no header skipped.
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    std::cout << "loudest-wave (" << path
              << "): " << sb::bench::describeLevels(sb::bench::measureLevels(samples, kRate))
              << "\n";
    return 0;
}

// Writes a 44-byte header and then the samples. Numbers go out in the host's byte order while RIFF
// is little-endian, so the layout relies on a little-endian machine.
[[nodiscard]] bool writeWav(const std::string& path, const std::vector<int16_t>& stereo) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<uint32_t>(stereo.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out the 8 bytes up to and including itself: 4 for "WAVE", 24 for the
    // format chunk and 8 for the data chunk's header make the 36.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(2);
    u32(kRate);
    // Bytes per second: two channels of two bytes make 4 per frame, so 176400.
    u32(kRate * 4);
    u16(4);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(stereo.data()), bytes);
    // A failed open also ends up here as false, since writing to a failed stream does nothing and
    // leaves it failed.
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 40.0;
    std::string wavPath, analyzePath;
    CLI::App app("The loudest wave's mix, or the levels of a recorded one", "bench_loudest_wave");
    auto* play = app.add_option("--seconds", seconds, "seconds of the wave to play and mix")
                     ->capture_default_str()
                     ->transform(sb::cli::seconds());
    auto* wav = app.add_option("--wav", wavPath, "also write the mix to FILE")->type_name("FILE");
    app.add_option("--analyze", analyzePath, "only print the levels of a 16-bit stereo WAV")
        ->type_name("FILE")
        ->excludes(play)
        ->excludes(wav);
    // A status of zero or more ends the program with that exit code; a negative one means go on.
    if (const int status = sb::cli::parse(app, argc, argv); status >= 0) return status;
    if (!analyzePath.empty()) return analyze(analyzePath);

    // Declared before the engine so that it is destroyed after it, as startMixedIngame requires.
    game::Autopilot pilot;
    sb::Engine engine(game::allComponentTypes());
    auto* device = sb::bench::startMixedIngame(engine, pilot);
    if (!device) return 2;
    std::string err;
    std::ostringstream consoleOut;
    sb::Console console(engine, consoleOut);
    std::vector<int16_t> mix;
    // Advances the game one frame, then renders the same span of sound onto the end of the mix, so
    // sound and game time stay in step.
    auto run = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            engine.frame(1.0f / kFps);
            const std::size_t at = mix.size();
            // Two samples per stereo frame, 1470 a tick. The resize may move the buffer, so the
            // address for render is taken after it.
            mix.resize(at + 2 * kFramesPerTick);
            device->render(mix.data() + at, kFramesPerTick);
        }
    };
    // As bench/render/largest_wave.txt: box 4 placed and broken by five shots.
    run(2);
    // A command that fails is reported but does not stop the run, so the figures below may then
    // describe a scene without the wave.
    for (const char* line : {"spawn StageBox4 at (0, 0, 6)"})
        if (!console.execute(line, err)) std::cerr << "error: " << err << "\n";
    // Gives the engine one frame between placing the box and the first shot.
    run(1);
    for (int shot = 0; shot < 5; ++shot)
        if (!console.execute("contact StageBox4 BULLET", err))
            std::cerr << "error: " << err << "\n";
    // The default 40 seconds make 2400 frames. With the three set-up frames the mix holds 2403 *
    // 735 = 1766205 stereo frames, so the levels cover slightly more than the time asked for.
    run(static_cast<int>(seconds * kFps));

    const sb::audio::AudioDeviceStats stats = device->stats();
    const sb::audio::LimiterStats& limiter = device->mixer()->limiterStats();
    std::printf("loudest-wave: %s\n",
                sb::bench::describeLevels(sb::bench::measureLevels(mix, kRate)).c_str());
    // The gain is floored at 1e-6, so a gain of zero prints as -120 dB instead of minus infinity;
    // a lowest gain of 0.5 prints as about -6.02 dB.
    std::printf(
        "loudest-wave: %d plays started, %d took a voice from a quieter sound, %d dropped; "
        "limiter active %.2f %% of the time, deepest reduction %.2f dB\n",
        stats.playsStarted, stats.voicesStolen, stats.playsDropped,
        limiter.frames ? 100.0 * static_cast<double>(limiter.framesLimited) / limiter.frames : 0.0,
        20.0 * std::log10(std::max(limiter.lowestGain, 1e-6f)));
    // The figures are already printed by now, so a bad path costs the file but not the
    // measurement. The exit code is 1 here, against 2 when the scene does not load.
    if (!wavPath.empty() && !writeWav(wavPath, mix)) {
        std::cerr << "error: cannot write " << wavPath << "\n";
        return 1;
    }
    return 0;
}
