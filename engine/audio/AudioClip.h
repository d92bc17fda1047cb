#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sb::audio {

// A decoded sound, ready to hand to an AudioDevice. Samples are interleaved when
// channels == 2.
struct AudioClip {
    std::string name;    // file stem, e.g. "player_shot"
    int sampleRate = 0;  // frames per second
    int channels = 0;    // 1 (mono) or 2 (stereo)
    std::vector<int16_t> samples;

    [[nodiscard]] std::size_t frameCount() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    // Seconds of playback at the clip's own rate.
    [[nodiscard]] double durationSeconds() const {
        return sampleRate > 0 ? static_cast<double>(frameCount()) / sampleRate : 0.0;
    }
};

// Decodes a RIFF/WAVE image held in memory. Only 16-bit PCM, mono or stereo, is accepted.
// `source` names the file in error messages. On failure returns nullopt and sets `err`.
[[nodiscard]] std::optional<AudioClip> parseWav(const std::vector<uint8_t>& bytes,
                                                std::string_view source, std::string name,
                                                std::string& err);

// Decodes an Ogg Vorbis image held in memory (the music: a tenth of its WAV size). Mono or
// stereo at any rate; decoded whole, to 16-bit samples.
[[nodiscard]] std::optional<AudioClip> parseOgg(const std::vector<uint8_t>& bytes,
                                                std::string_view source, std::string name,
                                                std::string& err);

// Reads and decodes a WAV file; the clip is named after the file stem.
[[nodiscard]] std::optional<AudioClip> loadWavFile(const std::string& path, std::string& err);

// Reads and decodes a WAV or Ogg Vorbis file, told apart by their contents; the clip is named
// after the file stem.
[[nodiscard]] std::optional<AudioClip> loadClipFile(const std::string& path, std::string& err);

// The file a clip called `name` loads from in `folder`: NAME.ogg if there is one, else
// NAME.wav (which need not exist; loading then names it in the error).
std::string clipPathIn(const std::string& folder, const std::string& name);

}  // namespace sb::audio
