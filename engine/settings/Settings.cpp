/*
 * Describes the settings as data: two tables tie each name to a member of Settings through a
 * member pointer, with ranges and steps for the numbers. The stepping, listing and text functions
 * walk these tables, and the JSON code does too, so a new number or switch needs a member and a
 * table row and no new branch. Quality is an enum outside the tables and is handled by name
 * wherever it appears.
 */
#include "engine/settings/Settings.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace sb {

const std::vector<NumberSetting>& numberSettings() {
    // Built on the first call and kept for the whole run, so references to the table and its rows
    // stay valid.
    static const std::vector<NumberSetting> table = {
        {"musicVolume", &Settings::musicVolume, 0.0f, 1.0f, 0.1f},
        {"effectsVolume", &Settings::effectsVolume, 0.0f, 1.0f, 0.1f},
        {"cameraSensitivity", &Settings::cameraSensitivity, 0.25f, 2.0f, 0.25f},
        {"controlSize", &Settings::controlSize, 0.75f, 1.5f, 0.125f},
    };
    return table;
}

const std::vector<SwitchSetting>& switchSettings() {
    static const std::vector<SwitchSetting> table = {
        {"leftHanded", &Settings::leftHanded},
        {"showFrameTime", &Settings::showFrameTime},
        {"haptics", &Settings::haptics},
    };
    return table;
}

const char* qualityName(render::RenderQuality quality) {
    switch (quality) {
        case render::RenderQuality::High:
            return "high";
        case render::RenderQuality::Medium:
            return "medium";
        case render::RenderQuality::Low:
            return "low";
        case render::RenderQuality::Auto:
            break;
    }
    // Auto leaves the switch by break, so a value outside the enum also reads as "auto".
    return "auto";
}

// Compares against qualityName, so the spellings live in one place. When nothing matches, out
// keeps its old value.
bool qualityFromName(const std::string& name, render::RenderQuality& out) {
    for (auto q : {render::RenderQuality::Auto, render::RenderQuality::High,
                   render::RenderQuality::Medium, render::RenderQuality::Low}) {
        if (name == qualityName(q)) {
            out = q;
            return true;
        }
    }
    return false;
}

render::RenderQuality nextQuality(render::RenderQuality quality) {
    switch (quality) {
        case render::RenderQuality::Auto:
            return render::RenderQuality::High;
        case render::RenderQuality::High:
            return render::RenderQuality::Medium;
        case render::RenderQuality::Medium:
            return render::RenderQuality::Low;
        case render::RenderQuality::Low:
            break;
    }
    return render::RenderQuality::Auto;
}

void stepSetting(Settings& s, const NumberSetting& setting, int steps) {
    // On the grid from the lowest value, so ten steps of 0.1 from 0 land on 1 exactly.
    const float index = std::round((s.*setting.value - setting.lowest) / setting.step) + steps;
    // The index of the top step: for cameraSensitivity (2 - 0.25) / 0.25 = 7. Rounding removes the
    // small error of dividing floats such as 1 / 0.1.
    const float highestIndex = std::round((setting.highest - setting.lowest) / setting.step);
    const float clamped = std::fmin(std::fmax(index, 0.0f), highestIndex);
    // The top step takes the stored limit itself, because lowest + index * step could land a hair
    // above it and the range checks would then refuse the value. An off-grid value snaps first:
    // musicVolume 0.83 stepped by 1 gives index 8 + 1 = 9, so about 0.9.
    s.*setting.value =
        clamped == highestIndex ? setting.highest : setting.lowest + clamped * setting.step;
}

std::vector<std::string> settingNames() {
    std::vector<std::string> names;
    for (const NumberSetting& n : numberSettings()) names.push_back(n.name);
    for (const SwitchSetting& b : switchSettings()) names.push_back(b.name);
    names.push_back("quality");
    return names;
}

std::string settingText(const Settings& s, const std::string& name) {
    for (const NumberSetting& n : numberSettings()) {
        if (name != n.name) continue;
        char buffer[32];
        // Nine significant digits are enough to get the same float back from the text, at the
        // price of showing 0.9 as 0.899999976.
        std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(s.*n.value));
        return buffer;
    }
    for (const SwitchSetting& b : switchSettings())
        if (name == b.name) return s.*b.value ? "true" : "false";
    if (name == "quality") return qualityName(s.quality);
    return "";
}

bool setSettingFromText(Settings& s, const std::string& name, const std::string& value,
                        std::string& err) {
    for (const NumberSetting& n : numberSettings()) {
        if (name != n.name) continue;
        char* end = nullptr;
        const float v = std::strtof(value.c_str(), &end);
        // Empty text needs its own test, since strtof then stops at the terminator just as it does
        // after a full number. Text left over, as in "0.5x", leaves end on the x. The isfinite
        // test is what stops NaN, which passes both range comparisons.
        if (value.empty() || *end != '\0' || !std::isfinite(v) || v < n.lowest || v > n.highest) {
            char buffer[160];
            // snprintf cuts the message to the buffer, so a very long value shortens the text and
            // does not overrun it.
            std::snprintf(buffer, sizeof buffer, "%s takes a number from %g to %g, got '%s'",
                          n.name, static_cast<double>(n.lowest), static_cast<double>(n.highest),
                          value.c_str());
            err = buffer;
            return false;
        }
        s.*n.value = v;
        return true;
    }
    for (const SwitchSetting& b : switchSettings()) {
        if (name != b.name) continue;
        if (value != "true" && value != "false") {
            err = std::string(b.name) + " takes true or false, got '" + value + "'";
            return false;
        }
        s.*b.value = value == "true";
        return true;
    }
    if (name == "quality") {
        if (qualityFromName(value, s.quality)) return true;
        err = "quality takes auto, high, medium or low, got '" + value + "'";
        return false;
    }
    err = "no setting '" + name + "' (settings lists them)";
    return false;
}

}  // namespace sb
