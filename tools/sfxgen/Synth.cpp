/*
 * Edits whole sample buffers in place: linear ramps, peak scaling and tanh saturation.
 */
#include "Synth.h"

#include <algorithm>

namespace sfxgen {

void fadeEdges(Buffer& samples, int rate, double fadeInSeconds, double fadeOutSeconds) {
    const std::size_t n = samples.size();
    const std::size_t in = std::min(n, samplesFor(fadeInSeconds, rate));
    const std::size_t out = std::min(n, samplesFor(fadeOutSeconds, rate));
    // The first sample becomes exactly 0; a zero-length fade skips the loop, and with it the
    // division.
    for (std::size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / in;
    for (std::size_t i = 0; i < out; ++i) samples[n - 1 - i] *= static_cast<float>(i) / out;
}

void normalise(Buffer& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    // An empty or silent buffer stays as it is, since scaling would divide by zero.
    if (loudest <= 0.0f) return;
    const float scale = peak / loudest;
    for (float& s : samples) s *= scale;
}

void softClip(Buffer& samples, float drive) {
    const float norm = std::tanh(drive);
    for (float& s : samples) s = std::tanh(s * drive) / norm;
}

}  // namespace sfxgen
