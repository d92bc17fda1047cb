#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// Small building blocks for synthesising the game's sounds: oscillators that take a phase
// in cycles (0..1), a deterministic noise source, one-pole filters and buffer helpers.
namespace sfxgen {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Buffer = std::vector<float>;  // mono samples, nominally -1..1

struct Clip {
    std::string name;  // file stem under assets/sounds
    int sampleRate = 0;
    Buffer samples;
};

// xorshift32: the same sequence on every machine, unlike std:: distributions.
class Noise {
  public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    // Uniform -1..1.
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ / 2147483647.5 - 1.0);
    }
    // Uniform 0..1.
    double unit() { return (next() + 1.0) * 0.5; }

  private:
    uint32_t state_;
};

inline double midiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

inline double wrapPhase(double phase) {
    return phase - std::floor(phase);
}
inline float sine(double phase) {
    return static_cast<float>(std::sin(kTwoPi * phase));
}
inline float square(double phase, double duty) {
    return wrapPhase(phase) < duty ? 1.0f : -1.0f;
}
inline float triangle(double phase) {
    const double p = wrapPhase(phase);
    return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
}
inline float saw(double phase) {
    return static_cast<float>(2.0 * wrapPhase(phase) - 1.0);
}

// Exponential glide from `from` to `to` over `seconds`, holding `to` afterwards.
inline double glide(double from, double to, double t, double seconds) {
    if (t >= seconds) return to;
    return from * std::pow(to / from, t / seconds);
}

// One-pole low-pass; cutoff in Hz may change per sample.
class LowPass {
  public:
    float process(float x, double cutoffHz, int rate) {
        const double a = 1.0 - std::exp(-kTwoPi * cutoffHz / rate);
        y_ += static_cast<float>(a) * (x - y_);
        return y_;
    }

  private:
    float y_ = 0.0f;
};

class HighPass {
  public:
    float process(float x, double cutoffHz, int rate) {
        return x - low_.process(x, cutoffHz, rate);
    }

  private:
    LowPass low_;
};

inline std::size_t samplesFor(double seconds, int rate) {
    return static_cast<std::size_t>(std::lround(seconds * rate));
}

// Linear ramps at both ends so playback never starts or stops on a step (a click).
void fadeEdges(Buffer& samples, int rate, double fadeInSeconds, double fadeOutSeconds);
// Scales so the loudest sample sits at `peak` (e.g. 0.89 = -1 dBFS).
void normalise(Buffer& samples, float peak);
// Gentle saturation that rounds off peaks of dense mixes.
void softClip(Buffer& samples, float drive);

}  // namespace sfxgen
