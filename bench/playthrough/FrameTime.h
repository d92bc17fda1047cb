#pragma once
// The --dt option of the whole-game benchmarks: a frame time in seconds, written as a
// fraction ("1/60") or a decimal ("0.0166"), above 0 and at most 1.
#include <cstdlib>

namespace bench {

inline bool parseFrameTime(const char* text, float& out) {
    char* end = nullptr;
    double a = std::strtod(text, &end);
    if (end == text) return false;
    if (*end == '/') {
        const char* rest = end + 1;
        double b = std::strtod(rest, &end);
        if (end == rest || b <= 0.0) return false;
        a /= b;
    }
    if (*end != '\0' || !(a > 0.0) || a > 1.0) return false;
    out = static_cast<float>(a);
    return true;
}

}  // namespace bench
