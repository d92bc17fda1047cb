#pragma once
// How well each sound of a battle is heard over the rest: for every play of a clip, the rise
// of the mix's high band (above 4 kHz, where a hit's crack lives and the music and footsteps
// mostly do not) in the 50 ms after it starts against the 50 ms before. A rise of 3 dB or
// more is counted as heard. And how wide the mix is: left-right correlation, side to middle.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sb::bench {

constexpr double kHighBandHz = 4000.0;
constexpr double kRiseWindowSeconds = 0.05;
constexpr double kHeardRiseDb = 3.0;

struct SoundEvent {
    std::string clip;
    std::size_t frame = 0;  // stereo frame of the mix where it starts
    float distance = 0.0f;  // from the listener
};

struct ClipAudibility {
    int events = 0;
    int heard = 0;
    double meanRiseDb = 0.0;
};

// The high band's energy per stereo frame (both sides summed), for rise().
std::vector<float> highBandEnergy(const std::vector<int16_t>& stereo, int rate);
// Rise in dB of the band's energy after `frame` against before it (windows of `window`
// frames); 0 where either window falls outside the mix.
double riseDb(const std::vector<float>& band, std::size_t frame, std::size_t window);

// Per clip, over the events within [minDistance, maxDistance] of the listener.
std::map<std::string, ClipAudibility> measureAudibility(const std::vector<int16_t>& stereo,
                                                        int rate,
                                                        const std::vector<SoundEvent>& events,
                                                        float minDistance, float maxDistance);

struct StereoWidth {
    double correlation = 1.0;  // of left and right over the whole mix
    double sideToMidDb = 0.0;  // energy of (L-R)/2 against (L+R)/2
};
StereoWidth measureWidth(const std::vector<int16_t>& stereo);

}  // namespace sb::bench
