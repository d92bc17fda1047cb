/*
 * Scores how far sounds stand out of an interleaved stereo mix, and how wide that mix is.
 * measureAudibility filters the whole mix once through highBandEnergy, then has riseDb compare the
 * energy on either side of each event's start and averages the results per clip. measureWidth is
 * separate: it works on the raw samples and shares no state with that path.
 */
#include "HitAudibility.h"

#include <cmath>

namespace sb::bench {

std::vector<float> highBandEnergy(const std::vector<int16_t>& stereo, int rate) {
    // Two one-pole high-passes in a row: 12 dB an octave below the band's edge, enough to
    // keep the music's bass and the footsteps' thumps out of it.
    const double a = std::exp(-2.0 * 3.14159265358979 * kHighBandHz / rate);
    const std::size_t frames = stereo.size() / 2;
    std::vector<float> energy(frames);
    double low1[2] = {0, 0}, low2[2] = {0, 0};
    for (std::size_t i = 0; i < frames; ++i) {
        double e = 0.0;
        for (int c = 0; c < 2; ++c) {
            const double x = stereo[2 * i + static_cast<std::size_t>(c)] / 32768.0;
            // Each low-pass keeps a running state per channel, and subtracting it from its input
            // leaves the highs. The states carry over between frames, so frames must be filtered
            // in order. At 44100 Hz, a is about 0.566.
            low1[c] = (1 - a) * x + a * low1[c];
            const double h1 = x - low1[c];
            low2[c] = (1 - a) * h1 + a * low2[c];
            const double h2 = h1 - low2[c];
            e += h2 * h2;
        }
        energy[i] = static_cast<float>(e);
    }
    return energy;
}

double riseDb(const std::vector<float>& band, std::size_t frame, std::size_t window) {
    if (frame < window || frame + window > band.size()) return 0.0;
    // The tiny floor keeps the ratio finite in digital silence: silence on both sides gives
    // exactly 0 dB.
    double before = 1e-12, after = 1e-12;
    for (std::size_t i = frame - window; i < frame; ++i) before += band[i];
    for (std::size_t i = frame; i < frame + window; ++i) after += band[i];
    return 10.0 * std::log10(after / before);
}

std::map<std::string, ClipAudibility> measureAudibility(const std::vector<int16_t>& stereo,
                                                        int rate,
                                                        const std::vector<SoundEvent>& events,
                                                        float minDistance, float maxDistance) {
    const std::vector<float> band = highBandEnergy(stereo, rate);
    const auto window = static_cast<std::size_t>(kRiseWindowSeconds * rate);
    std::map<std::string, ClipAudibility> byClip;
    for (const SoundEvent& e : events) {
        if (e.distance < minDistance || e.distance > maxDistance) continue;
        // riseDb would return 0 for such an event and drag the clip's mean down, so it is left out
        // of the counts altogether.
        if (e.frame < window || e.frame + window > band.size()) continue;
        const double rise = riseDb(band, e.frame, window);
        ClipAudibility& c = byClip[e.clip];
        ++c.events;
        if (rise >= kHeardRiseDb) ++c.heard;
        c.meanRiseDb += rise;
    }
    // Until here meanRiseDb holds a sum. An entry is created just before its first event is
    // counted, so the divisor is at least 1.
    for (auto& [clip, c] : byClip) c.meanRiseDb /= c.events;
    return byClip;
}

StereoWidth measureWidth(const std::vector<int16_t>& stereo) {
    double ll = 0, rr = 0, lr = 0, mid = 0, side = 0;
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
        const double l = stereo[i], r = stereo[i + 1];
        ll += l * l;
        rr += r * r;
        lr += l * r;
        mid += (l + r) * (l + r) / 4;
        side += (l - r) * (l - r) / 4;
    }
    StereoWidth w;
    if (ll > 0 && rr > 0) w.correlation = lr / std::sqrt(ll * rr);
    if (mid > 0 && side > 0) w.sideToMidDb = 10.0 * std::log10(side / mid);
    return w;
}

}  // namespace sb::bench
