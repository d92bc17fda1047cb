#pragma once
// What the game's executable, the benchmarks and the render demo share in reading their
// command lines, through CLI11: seconds written as fractions, window sizes, and one way to
// report a bad argument (a tagged error line, a pointer to --help, exit status 2).
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>

namespace sb::cli {

// Seconds as a decimal ("0.02") or a fraction ("1/60"); false when the text is neither or the
// value is not finite.
inline bool parseSeconds(const std::string& text, double& out) {
    const char* s = text.c_str();
    char* end = nullptr;
    double a = std::strtod(s, &end);
    if (end == s) return false;
    if (*end == '/') {
        const char* rest = end + 1;
        const double b = std::strtod(rest, &end);
        if (end == rest || !(b > 0.0)) return false;
        a /= b;
    }
    if (*end != '\0' || !std::isfinite(a)) return false;
    out = a;
    return true;
}

enum class Seconds { Positive, NonNegative };

// A transform for a seconds option: turns "1/60" into the decimal CLI11 then reads as a number,
// and refuses what is not above 0 (or at least 0) or is above `most`.
inline CLI::Validator seconds(Seconds range = Seconds::Positive, double most = HUGE_VAL) {
    return CLI::Validator(
        [range, most](std::string& text) -> std::string {
            double v = 0.0;
            if (!parseSeconds(text, v))
                return "needs seconds, like 1/60 or 0.02, got '" + text + "'";
            if (range == Seconds::Positive && !(v > 0.0))
                return "needs a number of seconds above 0, got '" + text + "'";
            if (range == Seconds::NonNegative && v < 0.0)
                return "needs a number of seconds of at least 0, got '" + text + "'";
            if (v > most) {
                char limit[40];
                std::snprintf(limit, sizeof limit, "%g", most);
                return "needs at most " + std::string(limit) + " seconds, got '" + text + "'";
            }
            char buf[40];
            std::snprintf(buf, sizeof buf, "%.17g", v);
            text = buf;
            return {};
        },
        "", "seconds");
}

// A transform for a count or amount that must be above 0.
inline CLI::Validator positive() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            char* end = nullptr;
            const double v = std::strtod(text.c_str(), &end);
            if (end == text.c_str() || *end != '\0' || !std::isfinite(v) || !(v > 0.0))
                return "needs a number above 0, got '" + text + "'";
            return {};
        },
        "", "positive");
}

// A number from lo to hi, for fractions like the render scale.
inline CLI::Validator between(double lo, double hi) {
    return CLI::Validator(
        [lo, hi](std::string& text) -> std::string {
            char* end = nullptr;
            const double v = std::strtod(text.c_str(), &end);
            if (end == text.c_str() || *end != '\0' || !(v >= lo && v <= hi)) {
                char range[64];
                std::snprintf(range, sizeof range, "%g to %g", lo, hi);
                return "needs a number from " + std::string(range) + ", got '" + text + "'";
            }
            return {};
        },
        "", "between");
}

// "WxH" in whole points.
inline bool parseWindowSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &tail) != 2) return false;
    width = w;
    height = h;
    return true;
}

inline CLI::Validator windowSize(int minSide, int maxSide) {
    return CLI::Validator(
        [minSide, maxSide](std::string& text) -> std::string {
            int w = 0, h = 0;
            if (!parseWindowSize(text, w, h)) return "needs WxH, like 1280x720, got '" + text + "'";
            if (w < minSide || h < minSide)
                return "'" + text + "' is too small to play in: each side needs at least " +
                       std::to_string(minSide) + " points";
            if (w > maxSide || h > maxSide)
                return "'" + text + "' is larger than " + std::to_string(maxSide) +
                       " points a side";
            return {};
        },
        "", "window size");
}

// Parses argv into app. Returns -1 when the program should go on; otherwise the status to exit
// with: 0 after --help, 2 after a bad argument (said on standard error as "error: ...").
inline int parse(CLI::App& app, int argc, char** argv) {
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "error: " << e.what() << "\n"
                  << "run " << app.get_name() << " --help for the options\n";
        return 2;
    }
    return -1;
}

}  // namespace sb::cli
