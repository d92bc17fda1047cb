#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sb::audio {

struct AudioClip;

// A long clip told as sections, each kept once and played in turn: music that lasts a whole
// game without shipping (or decoding) every minute of it. Every part has the clip's rate and
// channels.
struct ClipSections {
    std::vector<AudioClip> parts;
    std::vector<std::size_t> order;  // indices into parts, in playing order
};

// A decoded sound, ready to hand to an AudioDevice. Samples are interleaved when
// channels == 2. A sectioned clip holds no samples of its own: it plays its sections' parts
// one after another, sample for sample, as one sound.
struct AudioClip {
    std::string name;    // file stem, e.g. "player_shot"
    int sampleRate = 0;  // frames per second
    int channels = 0;    // 1 (mono) or 2 (stereo)
    std::vector<int16_t> samples;
    std::shared_ptr<const ClipSections> sections;

    // Frames of playback: of the samples, or of every section in order.
    [[nodiscard]] std::size_t frameCount() const;
    // Seconds of playback at the clip's own rate.
    [[nodiscard]] double durationSeconds() const {
        return sampleRate > 0 ? static_cast<double>(frameCount()) / sampleRate : 0.0;
    }
};

// Decodes a RIFF/WAVE image held in memory. Only 16-bit PCM, mono or stereo, is accepted.
// `source` names the file in error messages. On failure returns nullopt and sets `err`.
std::optional<AudioClip> parseWav(const std::vector<uint8_t>& bytes, std::string_view source,
                                  std::string name, std::string& err);

// Decodes an Ogg Vorbis image held in memory (the music: a tenth of its WAV size). Mono or
// stereo at any rate; decoded whole, to 16-bit samples.
std::optional<AudioClip> parseOgg(const std::vector<uint8_t>& bytes, std::string_view source,
                                  std::string name, std::string& err);

// Reads and decodes a WAV file; the clip is named after the file stem.
std::optional<AudioClip> loadWavFile(const std::string& path, std::string& err);

// Reads a section plan, JSON: {"sections": ["bgm_intro", ...], "order": [0, 1, 1, ...]}: the
// clips (plain names, loaded from `folder` as WAV or Ogg) and the order they play in. Every
// section must have the rate and channels of the first. `source` names the file in errors.
std::optional<AudioClip> parseSectionPlan(const std::vector<uint8_t>& bytes,
                                          std::string_view source, std::string name,
                                          const std::string& folder, std::string& err);

// Reads and decodes a WAV or Ogg Vorbis file or a section plan, told apart by their contents;
// the clip is named after the file stem.
std::optional<AudioClip> loadClipFile(const std::string& path, std::string& err);

// The file a clip called `name` loads from in `folder`: NAME.json (a section plan), else
// NAME.ogg, else NAME.wav (which need not exist; loading then names it in the error).
std::string clipPathIn(const std::string& folder, const std::string& name);

}  // namespace sb::audio
