// sfxgen: synthesises every sound clip of the game: the effects into 16-bit mono WAV files,
// the music into Ogg Vorbis (the music is nine tenths of the sound the game ships).
// Usage: sfxgen [output-folder]   (default assets/sounds, relative to the repository root)
// The output is deterministic: running it again rewrites identical files.
#include <cstdio>
#include <filesystem>
#include <string>

#include "Music.h"
#include "OggWriter.h"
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
    // Quality 0.3: about 45 kbit/s for this mono 22 kHz music, clean on phone speakers.
    constexpr float kMusicQuality = 0.3f;
    auto clips = sfxgen::makeSoundEffects();
    const std::size_t effects = clips.size();
    for (auto& clip : sfxgen::makeMusic()) clips.push_back(std::move(clip));
    int failures = 0;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const sfxgen::Clip& clip = clips[i];
        std::string err;
        const bool music = i >= effects;
        const std::string path = folder + "/" + clip.name + (music ? ".ogg" : ".wav");
        if (!(music ? sfxgen::writeOgg(path, clip, kMusicQuality, err)
                    : sfxgen::writeWav(path, clip, err))) {
            std::fprintf(stderr, "sfxgen: %s\n", err.c_str());
            ++failures;
            continue;
        }
        std::printf("%-16s %6.2f s  %5d Hz\n", clip.name.c_str(),
                    static_cast<double>(clip.samples.size()) / clip.sampleRate, clip.sampleRate);
    }
    return failures == 0 ? 0 : 1;
}
