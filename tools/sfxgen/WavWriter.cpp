/*
 * Builds a complete RIFF/WAVE file in one string, header first and samples after, then writes it
 * out in a single call. Sizes come from the sample count up front, so nothing is patched
 * afterwards.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace sfxgen {
namespace {

void putU16(std::string& out, uint16_t v) {
    // Low byte first, as RIFF requires, whatever the host's byte order.
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void putU32(std::string& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

}  // namespace

bool writeWav(const std::string& path, const Clip& clip, std::string& err) {
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    std::string bytes;
    bytes.reserve(44 + dataBytes);
    bytes += "RIFF";
    // The RIFF size leaves out its own 8 leading bytes: 44 of header minus 8 is 36.
    putU32(bytes, 36 + dataBytes);
    bytes += "WAVEfmt ";
    putU32(bytes, 16);
    putU16(bytes, 1);  // PCM
    putU16(bytes, 1);  // mono
    putU32(bytes, static_cast<uint32_t>(clip.sampleRate));
    putU32(bytes, static_cast<uint32_t>(clip.sampleRate) * 2);  // bytes per second
    putU16(bytes, 2);                                           // block align
    putU16(bytes, 16);                                          // bits per sample
    bytes += "data";
    putU32(bytes, dataBytes);
    for (float s : clip.samples) {
        // Clamping first keeps the result within -32767..32767, so the cast to 16 bits cannot
        // wrap.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        putU16(bytes, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open also ends up here.
    if (!out) {
        err = path + ": cannot write the sound file";
        return false;
    }
    return true;
}

}  // namespace sfxgen
