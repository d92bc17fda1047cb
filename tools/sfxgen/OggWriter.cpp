/*
 * Encodes one mono clip as Ogg Vorbis by pushing its float samples through libvorbis and writing
 * finished Ogg pages with stdio. Data moves from sample chunk to analysis block to packet to page,
 * and whatever a chunk makes ready is drained before the next one goes in. The library's state
 * objects sit in one RAII struct, so early returns release them too. Failures come back as false
 * with a message that starts with the path.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace sfxgen {
namespace {

// FNV-1a of the name: a fixed serial number per clip.
int serialFor(const std::string& name) {
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    // Dropping the top bit keeps the serial non-negative as an int.
    return static_cast<int>(h & 0x7fffffff);
}

// The destructor clears in reverse order of set-up, since block and dsp refer to info. When the
// encoder refuses the settings, dsp, block and stream were never initialised, and `analysing`
// keeps the destructor off them.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    bool analysing = false;
    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (analysing) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

// Without `flush`, a page comes out once enough packets have gathered; with it, the remainder is
// forced out as a short page.
[[nodiscard]] bool writePages(ogg_stream_state& stream, std::FILE* file, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        if (std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), file) !=
                static_cast<std::size_t>(page.header_len) ||
            std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), file) !=
                static_cast<std::size_t>(page.body_len))
            return false;
    }
    return true;
}

}  // namespace

bool writeOgg(const std::string& path, const Clip& clip, float quality, std::string& err) {
    Encoder enc;
    if (vorbis_encode_init_vbr(&enc.info, 1, clip.sampleRate, quality) != 0) {
        err = path + ": the Vorbis encoder refuses " + std::to_string(clip.sampleRate) + " Hz";
        return false;
    }
    vorbis_comment_add_tag(&enc.comment, "ENCODER", "sfxgen");
    vorbis_analysis_init(&enc.dsp, &enc.info);
    vorbis_block_init(&enc.dsp, &enc.block);
    ogg_stream_init(&enc.stream, serialFor(clip.name));
    enc.analysing = true;

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                         &std::fclose);
    if (!file) {
        err = path + ": cannot open for writing";
        return false;
    }
    ogg_packet header, commentPacket, codebooks;
    vorbis_analysis_headerout(&enc.dsp, &enc.comment, &header, &commentPacket, &codebooks);
    ogg_stream_packetin(&enc.stream, &header);
    ogg_stream_packetin(&enc.stream, &commentPacket);
    ogg_stream_packetin(&enc.stream, &codebooks);
    // Vorbis in Ogg needs audio to begin on a fresh page after the headers, so they are flushed
    // here.
    bool ok = writePages(enc.stream, file.get(), true);

    constexpr std::size_t kChunk = 4096;
    std::size_t at = 0;
    bool ended = false;
    while (ok && !ended) {
        const std::size_t n = std::min(kChunk, clip.samples.size() - at);
        // 10000 samples go in as 4096, 4096, 1808 and then 0. The zero makes the encoder finish
        // with a packet marked e_o_s, which ends the loop; an empty clip comes here on the first
        // pass.
        if (n == 0) {
            vorbis_analysis_wrote(&enc.dsp, 0);  // end of stream
        } else {
            float** buffer = vorbis_analysis_buffer(&enc.dsp, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i)
                buffer[0][i] = std::clamp(clip.samples[at + i], -1.0f, 1.0f);
            vorbis_analysis_wrote(&enc.dsp, static_cast<int>(n));
            at += n;
        }
        while (ok && vorbis_analysis_blockout(&enc.dsp, &enc.block) == 1) {
            vorbis_analysis(&enc.block, nullptr);
            vorbis_bitrate_addblock(&enc.block);
            ogg_packet packet;
            while (ok && vorbis_bitrate_flushpacket(&enc.dsp, &packet)) {
                ogg_stream_packetin(&enc.stream, &packet);
                ok = writePages(enc.stream, file.get(), false);
                if (packet.e_o_s) ended = true;
            }
        }
    }
    ok = ok && writePages(enc.stream, file.get(), true);
    if (!ok) {
        err = path + ": write error";
        return false;
    }
    return true;
}

}  // namespace sfxgen
