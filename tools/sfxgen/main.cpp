// sfxgen: synthesises every sound clip of the game into 16-bit mono WAV files.
// Usage: sfxgen [output-folder]   (default assets/sounds, relative to the repository root)
// The output is deterministic: running it again rewrites identical files.
#include <cstdio>
#include <filesystem>
#include <string>

#include "Music.h"
#include "SoundEffects.h"
#include "WavWriter.h"

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : "assets/sounds";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "sfxgen: %s: cannot create the folder (%s)\n", folder.c_str(),
                     ec.message().c_str());
        return 1;
    }
    auto clips = sfxgen::makeSoundEffects();
    for (auto& clip : sfxgen::makeMusic()) clips.push_back(std::move(clip));
    int failures = 0;
    for (const auto& clip : clips) {
        std::string err;
        const std::string path = folder + "/" + clip.name + ".wav";
        if (!sfxgen::writeWav(path, clip, err)) {
            std::fprintf(stderr, "sfxgen: %s\n", err.c_str());
            ++failures;
            continue;
        }
        std::printf("%-16s %6.2f s  %5d Hz\n", clip.name.c_str(),
                    static_cast<double>(clip.samples.size()) / clip.sampleRate, clip.sampleRate);
    }
    return failures == 0 ? 0 : 1;
}
