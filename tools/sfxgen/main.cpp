// sfxgen: synthesises every sound clip of the game as Ogg Vorbis, and the plans that string
// the music's sections into pieces long enough for a whole game.
// Usage: sfxgen [output-folder]   (default assets/sounds, relative to the repository root)
// The output is deterministic: running it again rewrites identical files.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Music.h"
#include "OggWriter.h"
#include "SoundEffects.h"

namespace {

// Vorbis qualities, chosen by ear on phone speakers and headphones against the 16-bit
// originals (see "Sound files" in scenes/README.md):
// - music at 22 kHz mono, quality 0 (about 32 kbit/s): the chiptune voices stay clean; below
//   0 the hats and the arpeggios smear.
// - effects at 44.1 kHz mono, quality 0.2: the hits keep their top octave (the crack of a hit
//   is what carries it over a battle); lower qualities dull the transients and pre-echo them.
constexpr float kMusicQuality = 0.0f;
constexpr float kEffectQuality = 0.2f;

bool writePlan(const std::string& path, const sfxgen::SectionPlan& plan, std::string& err) {
    std::ofstream out(path, std::ios::binary);
    out << "{\n  \"sections\": [";
    for (std::size_t i = 0; i < plan.sections.size(); ++i)
        out << (i ? ", " : "") << '"' << plan.sections[i] << '"';
    out << "],\n  \"order\": [";
    for (std::size_t i = 0; i < plan.order.size(); ++i)
        out << (i == 0 ? "" : i % 24 == 0 ? ",\n            " : ", ") << plan.order[i];
    out << "]\n}\n";
    if (!out) err = path + ": write error";
    return static_cast<bool>(out);
}

}  // namespace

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
    const std::size_t effects = clips.size();
    for (auto& clip : sfxgen::makeMusic()) clips.push_back(std::move(clip));
    int failures = 0;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const sfxgen::Clip& clip = clips[i];
        std::string err;
        const std::string path = folder + "/" + clip.name + ".ogg";
        if (!sfxgen::writeOgg(path, clip, i < effects ? kEffectQuality : kMusicQuality, err)) {
            std::fprintf(stderr, "sfxgen: %s\n", err.c_str());
            ++failures;
            continue;
        }
        std::printf("%-16s %6.2f s  %5d Hz  %7ju bytes\n", clip.name.c_str(),
                    static_cast<double>(clip.samples.size()) / clip.sampleRate, clip.sampleRate,
                    static_cast<std::uintmax_t>(std::filesystem::file_size(path, ec)));
    }
    for (const sfxgen::SectionPlan& plan : sfxgen::makeMusicPlans()) {
        std::string err;
        if (!writePlan(folder + "/" + plan.name + ".json", plan, err)) {
            std::fprintf(stderr, "sfxgen: %s\n", err.c_str());
            ++failures;
            continue;
        }
        std::printf("%-16s %zu sections in order\n", plan.name.c_str(), plan.order.size());
    }
    return failures == 0 ? 0 : 1;
}
