/*
 * Loads sound clips from WAV, Ogg Vorbis or a JSON section plan. A file is read whole into memory
 * and its first bytes, not its extension, select the parser. Sounds become interleaved 16-bit
 * samples, mono or stereo; a plan loads several sounds of one format and lists the order in which
 * they follow each other. The parsers report failure as an empty optional with a message in `err`
 * that starts with the source, and clear `err` on success.
 */
#include "engine/audio/AudioClip.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"

namespace sb::audio {

// A clip made of sections adds up its parts in playing order and counts repeats: parts of 100 and
// 50 frames with order 0, 1, 1 give 200. Otherwise one frame is one sample per channel, and the
// test on channels avoids a division by zero.
std::size_t AudioClip::frameCount() const {
    if (sections) {
        std::size_t frames = 0;
        for (std::size_t part : sections->order) frames += sections->parts[part].frameCount();
        return frames;
    }
    return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
}
namespace {

// Puts little-endian bytes together by hand, so neither the host's byte order nor the alignment of
// p matters: 0x44 0xAC gives 0xAC44, or 44100.
uint16_t readU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Each byte is widened before the shift; as a plain int, a top byte of 0x80 or more shifted by 24
// would not fit.
uint32_t readU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Reads four bytes without a check, so the caller must know that they exist.
bool tagIs(const uint8_t* p, const char* tag) {
    return p[0] == tag[0] && p[1] == tag[1] && p[2] == tag[2] && p[3] == tag[3];
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

std::optional<AudioClip> parseWav(const std::vector<uint8_t>& bytes, std::string_view source,
                                  std::string name, std::string& err) {
    auto fail = [&](const std::string& why) -> std::optional<AudioClip> {
        err = std::string(source) + ": " + why;
        return std::nullopt;
    };
    // Twelve bytes cover the RIFF tag, its size field and the WAVE tag. The size field is not
    // used; the real length of the buffer sets the limits instead.
    if (bytes.size() < 12 || !tagIs(bytes.data(), "RIFF") || !tagIs(bytes.data() + 8, "WAVE"))
        return fail("not a RIFF/WAVE file");

    bool haveFmt = false;
    uint16_t format = 0, channels = 0, bitsPerSample = 0, blockAlign = 0;
    uint32_t sampleRate = 0;
    std::size_t pos = 12;
    // Walks the chunks, each with a 4-byte tag and a 4-byte size. The condition guarantees a full
    // header, so `body` is at most bytes.size() and the subtraction for `available` cannot wrap.
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + pos;
        const uint32_t size = readU32(chunk + 4);
        const std::size_t body = pos + 8;
        const std::size_t available = bytes.size() - body;
        if (tagIs(chunk, "fmt ")) {
            // Both lengths count: the chunk must declare the 16 bytes read below, and the buffer
            // must really hold them.
            if (size < 16 || available < 16) return fail("'fmt ' chunk is truncated");
            format = readU16(chunk + 8);
            channels = readU16(chunk + 10);
            sampleRate = readU32(chunk + 12);
            blockAlign = readU16(chunk + 20);
            bitsPerSample = readU16(chunk + 22);
            // WAVE_FORMAT_EXTENSIBLE keeps the real format code in its sub-format GUID.
            if (format == kFormatExtensible && size >= 40 && available >= 40)
                format = readU16(chunk + 32);
            haveFmt = true;
        } else if (tagIs(chunk, "data")) {
            // The checks below and the split into frames depend on the format fields, so the
            // samples cannot be read before them.
            if (!haveFmt) return fail("'data' chunk comes before the 'fmt ' chunk");
            if (format != kFormatPcm)
                return fail("unsupported sample format " + std::to_string(format) +
                            " (only 16-bit PCM is supported)");
            if (bitsPerSample != 16)
                return fail("unsupported " + std::to_string(bitsPerSample) +
                            "-bit samples (only 16-bit PCM is supported)");
            if (channels != 1 && channels != 2)
                return fail("unsupported channel count " + std::to_string(channels) +
                            " (only mono or stereo)");
            if (sampleRate < 1000 || sampleRate > 192000)
                return fail("implausible sample rate " + std::to_string(sampleRate) + " Hz");
            // Stereo needs 4 bytes per frame and mono 2. Passing this check also rules out a block
            // align of 0, which is the divisor below.
            if (blockAlign != channels * 2)
                return fail("block align " + std::to_string(blockAlign) +
                            " does not match 16-bit samples on " + std::to_string(channels) +
                            " channel(s)");
            // Keeps the copy loop below inside the buffer, since the declared size comes from the
            // file.
            if (size > available)
                return fail("'data' chunk declares " + std::to_string(size) +
                            " bytes but the file holds only " + std::to_string(available));
            if (size == 0) return fail("'data' chunk is empty");
            AudioClip clip;
            clip.name = std::move(name);
            clip.sampleRate = static_cast<int>(sampleRate);
            clip.channels = channels;
            // Integer division drops an incomplete last frame: 10 bytes of stereo at 4 bytes per
            // frame give 2 frames, or 4 samples.
            const std::size_t frames = size / blockAlign;
            clip.samples.resize(frames * channels);
            // The cast brings back the sign: bytes 0xFF 0xFF read as 65535 and become -1.
            for (std::size_t i = 0; i < clip.samples.size(); ++i)
                clip.samples[i] = static_cast<int16_t>(readU16(bytes.data() + body + 2 * i));
            // The first 'data' chunk ends the parse; whatever follows it in the file is not looked
            // at.
            err.clear();
            return clip;
        }
        // Chunks are padded to an even length.
        pos = body + size + (size & 1u);
    }
    return fail(haveFmt ? "no 'data' chunk" : "no 'fmt ' chunk");
}

std::optional<AudioClip> parseOgg(const std::vector<uint8_t>& bytes, std::string_view source,
                                  std::string name, std::string& err) {
    auto fail = [&](const std::string& why) -> std::optional<AudioClip> {
        err = std::string(source) + ": " + why;
        return std::nullopt;
    };
    if (bytes.size() < 4 || !tagIs(bytes.data(), "OggS")) return fail("not an Ogg file");
    // stb_vorbis takes the length as an int, so a larger buffer would be cut short or turn
    // negative in the cast.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return fail("too large to decode");
    int channels = 0, rate = 0;
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()),
                                                &channels, &rate, &decoded);
    // A negative count signals an error. free accepts null, so the cleanup works whether or not a
    // buffer was returned.
    if (frames < 0 || !decoded) {
        std::free(decoded);
        return fail("not a decodable Ogg Vorbis stream");
    }
    // Owns the decoder's malloc'd buffer from here on.
    const std::unique_ptr<short, decltype(&std::free)> owned(decoded, &std::free);
    if (channels != 1 && channels != 2)
        return fail("unsupported channel count " + std::to_string(channels) +
                    " (only mono or stereo)");
    if (rate < 1000 || rate > 192000)
        return fail("implausible sample rate " + std::to_string(rate) + " Hz");
    if (frames == 0) return fail("the stream holds no samples");
    AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = rate;
    clip.channels = channels;
    // `frames` counts samples per channel, so the buffer holds frames * channels values. The cast
    // makes the product a size_t and avoids int overflow.
    clip.samples.assign(decoded, decoded + static_cast<std::size_t>(frames) * channels);
    err.clear();
    return clip;
}

namespace {

// Opens at the end so that tellg yields the file size, then rewinds and reads that many bytes at
// once. A short read fails the stream and is reported; an empty file gives an empty vector, not an
// error.
std::optional<std::vector<uint8_t>> readFile(const std::string& path, std::string& err) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        err = path + ": cannot open the sound file";
        return std::nullopt;
    }
    const std::streamoff size = in.tellg();
    std::vector<uint8_t> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in) {
        err = path + ": read error";
        return std::nullopt;
    }
    return bytes;
}

// The image of a WAV or Ogg Vorbis file, told apart by its contents.
std::optional<AudioClip> decodeSound(const std::vector<uint8_t>& bytes, const std::string& path,
                                     std::string& err) {
    std::string name = std::filesystem::path(path).stem().string();
    if (bytes.size() >= 4 && tagIs(bytes.data(), "OggS"))
        return parseOgg(bytes, path, std::move(name), err);
    return parseWav(bytes, path, std::move(name), err);
}

}  // namespace

// Builds a clip without samples of its own: `sections` holds each decoded sound once, and the
// order refers to them by index. `folder` is where the section names are looked up.
std::optional<AudioClip> parseSectionPlan(const std::vector<uint8_t>& bytes,
                                          std::string_view source, std::string name,
                                          const std::string& folder, std::string& err) {
    auto fail = [&](const std::string& why) -> std::optional<AudioClip> {
        err = std::string(source) + ": " + why;
        return std::nullopt;
    };
    // The final false turns exceptions off, so malformed JSON comes back as a discarded value that
    // is tested next.
    const nlohmann::json plan = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (plan.is_discarded() || !plan.is_object()) return fail("not a JSON object");
    const auto sectionsAt = plan.find("sections");
    if (sectionsAt == plan.end() || !sectionsAt->is_array() || sectionsAt->empty())
        return fail("\"sections\" must be a list of clip names");
    const auto orderAt = plan.find("order");
    if (orderAt == plan.end() || !orderAt->is_array() || orderAt->empty())
        return fail("\"order\" must be a list of section numbers");

    auto sections = std::make_shared<ClipSections>();
    for (std::size_t i = 0; i < sectionsAt->size(); ++i) {
        const nlohmann::json& entry = (*sectionsAt)[i];
        const std::string field = "\"sections\"[" + std::to_string(i) + "]";
        // The type is tested first because get<std::string> throws on other types. The name is
        // checked before it becomes part of a path.
        if (!entry.is_string() || !isPlainAssetName(entry.get<std::string>()))
            return fail(field + " must be a plain clip name (letters, digits, '_', '-')");
        const std::string path = clipPathIn(folder, entry.get<std::string>());
        // clipPathIn prefers a .json file, so a section whose name also belongs to a plan in that
        // folder fails, even with a sound of the same name beside it. Plans therefore do not nest.
        // The size test keeps the subtraction from wrapping.
        if (path.size() >= 5 && path.compare(path.size() - 5, 5, ".json") == 0)
            return fail(field + " names another section plan; sections are sounds");
        std::string why;
        const auto bytesOfPart = readFile(path, why);
        std::optional<AudioClip> part;
        if (bytesOfPart) part = decodeSound(*bytesOfPart, path, why);
        if (!part) return fail(field + ": " + why);
        // The first part is compared with itself and passes. The reference may point into `parts`,
        // so it must not be used after the push_back, which can move the elements.
        const AudioClip& first = sections->parts.empty() ? *part : sections->parts.front();
        if (part->sampleRate != first.sampleRate || part->channels != first.channels)
            return fail(field + " (" + path + ") is " + std::to_string(part->sampleRate) +
                        " Hz on " + std::to_string(part->channels) + " channel(s), unlike " +
                        std::to_string(first.sampleRate) + " Hz on " +
                        std::to_string(first.channels) + " of the first section");
        sections->parts.push_back(std::move(*part));
    }
    for (std::size_t i = 0; i < orderAt->size(); ++i) {
        const nlohmann::json& entry = (*orderAt)[i];
        // A number such as -1 or 1.5 is not unsigned and fails before get is called. `parts` has
        // at least one element here, so size() - 1 cannot wrap. Sections may repeat or be left
        // out: with 3 parts, 0, 2, 2 is valid.
        if (!entry.is_number_unsigned() || entry.get<std::size_t>() >= sections->parts.size())
            return fail("\"order\"[" + std::to_string(i) + "] must be a section number 0.." +
                        std::to_string(sections->parts.size() - 1));
        sections->order.push_back(entry.get<std::size_t>());
    }
    AudioClip clip;
    clip.name = std::move(name);
    // All parts share the first one's format, so it holds for the whole clip. It has to be read
    // before `sections` is moved away below.
    clip.sampleRate = sections->parts.front().sampleRate;
    clip.channels = sections->parts.front().channels;
    clip.sections = std::move(sections);
    err.clear();
    return clip;
}

// Accepts WAV data only; Ogg files and section plans fail in parseWav. The clip is named after the
// file without folder and extension, so "snd/hit.wav" gives "hit".
std::optional<AudioClip> loadWavFile(const std::string& path, std::string& err) {
    auto bytes = readFile(path, err);
    if (!bytes) return std::nullopt;
    return parseWav(*bytes, path, std::filesystem::path(path).stem().string(), err);
}

std::optional<AudioClip> loadClipFile(const std::string& path, std::string& err) {
    auto bytes = readFile(path, err);
    if (!bytes) return std::nullopt;
    // The brace must be the very first byte; a plan that starts with a space or a line break is
    // treated as a sound and fails there. An empty file takes this way too, which avoids reading
    // byte 0 of nothing.
    if (bytes->empty() || (*bytes)[0] != '{') return decodeSound(*bytes, path, err);
    return parseSectionPlan(*bytes, path, std::filesystem::path(path).stem().string(),
                            std::filesystem::path(path).parent_path().string(), err);
}

// Picks the file for a clip name, a plan before an Ogg before a WAV: "snd" and "hit" give
// "snd/hit.json" if that file exists. An empty folder adds no slash, so the path stays relative.
std::string clipPathIn(const std::string& folder, const std::string& name) {
    std::string base = folder;
    if (!base.empty() && base.back() != '/' && base.back() != '\\') base += '/';
    base += name;
    // With an error_code the checks return false instead of throwing when the file system reports
    // an error.
    std::error_code ec;
    if (std::filesystem::is_regular_file(base + ".json", ec)) return base + ".json";
    if (std::filesystem::is_regular_file(base + ".ogg", ec)) return base + ".ogg";
    // Returned without a check, so a clip that does not exist shows up as an open error naming the
    // .wav path.
    return base + ".wav";
}

}  // namespace sb::audio
