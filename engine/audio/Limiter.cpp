#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace sb::audio {

Limiter::Limiter(int sampleRate, LimiterSettings settings) : settings_(settings) {
    const float rate = static_cast<float>(std::max(sampleRate, 1));
    lookahead_ = std::max(1, static_cast<int>(std::lround(settings_.lookaheadSeconds * rate)));
    // Four time constants within the look-ahead: the gain is within 2% of what a peak needs
    // when it arrives; the ceiling clamp takes the rest.
    attack_ = 1.0f - std::exp(-4.0f / static_cast<float>(lookahead_));
    release_ = 1.0f - std::exp(-1.0f / std::max(settings_.releaseSeconds * rate, 1.0f));
    reset();
}

void Limiter::reset() {
    delay_.assign(static_cast<std::size_t>(lookahead_) * 2, 0.0f);
    delayPos_ = 0;
    window_.clear();
    gain_ = 1.0f;
}

void Limiter::process(float* stereo, int frames) {
    const float ceiling = settings_.ceiling;
    for (int i = 0; i < frames; ++i) {
        float* frame = stereo + 2 * i;
        float left = std::isfinite(frame[0]) ? frame[0] : 0.0f;
        float right = std::isfinite(frame[1]) ? frame[1] : 0.0f;
        const float peak = std::max(std::abs(left), std::abs(right));
        const float needed = peak > ceiling ? ceiling / peak : 1.0f;
        while (!window_.empty() && window_.back().second >= needed) window_.pop_back();
        window_.emplace_back(frame_, needed);
        // The window covers the frames still in the delay line and the one entering it.
        while (window_.front().first + static_cast<uint64_t>(lookahead_) < frame_)
            window_.pop_front();
        ++frame_;
        const float target = window_.front().second;
        gain_ += (target - gain_) * (target < gain_ ? attack_ : release_);

        float* delayed = delay_.data() + 2 * delayPos_;
        const float outLeft = delayed[0] * gain_, outRight = delayed[1] * gain_;
        delayed[0] = left;
        delayed[1] = right;
        delayPos_ = (delayPos_ + 1) % lookahead_;
        frame[0] = std::clamp(outLeft, -ceiling, ceiling);
        frame[1] = std::clamp(outRight, -ceiling, ceiling);

        ++stats_.frames;
        if (gain_ < 0.999f) ++stats_.framesLimited;
        stats_.lowestGain = std::min(stats_.lowestGain, gain_);
    }
}

}  // namespace sb::audio
