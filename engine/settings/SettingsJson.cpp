/*
 * Turns settings into JSON text and back, using the setting tables for names, ranges and kinds.
 * Reading is all or nothing: the text must parse, be an object carrying the format key and have
 * the expected format number before any setting is looked at. After that, one bad entry rejects
 * the whole text.
 */
#include "engine/settings/SettingsJson.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace sb {

namespace {

constexpr const char* kFormatKey = "stagebreakSettings";

// Fills s entry by entry and stops at the first bad one, so s may be half filled on failure; the
// caller passes a scratch object for that reason.
bool readInto(const nlohmann::json& doc, Settings& s, std::string& err) {
    // nlohmann::json iterates its keys sorted, not in file order, so with several bad entries err
    // names the first in that order.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& v = it.value();
        if (key == kFormatKey) continue;
        bool known = false;
        for (const NumberSetting& n : numberSettings()) {
            if (key != n.name) continue;
            known = true;
            if (!v.is_number()) {
                err = key + " should be a number, is " + v.dump();
                return false;
            }
            const double d = v.get<double>();
            // Checked as a double, before narrowing, so a value barely over a limit cannot round
            // down into the range. Whole numbers such as 1 pass is_number as well.
            if (!std::isfinite(d) || d < n.lowest || d > n.highest) {
                err = key + " is " + v.dump() + ", outside " + nlohmann::json(n.lowest).dump() +
                      " to " + nlohmann::json(n.highest).dump();
                return false;
            }
            s.*n.value = static_cast<float>(d);
        }
        for (const SwitchSetting& b : switchSettings()) {
            if (key != b.name) continue;
            known = true;
            if (!v.is_boolean()) {
                err = key + " should be true or false, is " + v.dump();
                return false;
            }
            s.*b.value = v.get<bool>();
        }
        if (key == "quality") {
            known = true;
            if (!v.is_string() || !qualityFromName(v.get<std::string>(), s.quality)) {
                err = "quality should be \"auto\", \"high\", \"medium\" or \"low\", is " + v.dump();
                return false;
            }
        }
        // A misspelt key, "musicVolum" for instance, fails the load instead of silently leaving
        // that setting at its default.
        if (!known) {
            err = "unknown setting '" + key + "'";
            return false;
        }
    }
    return true;
}

}  // namespace

std::string settingsToJson(const Settings& s) {
    // ordered_json keeps the keys in the order written: the file reads like the menu.
    nlohmann::ordered_json doc;
    doc[kFormatKey] = kSettingsFormat;
    // Rounded to a millionth, so the file says 0.9 rather than the float's 0.9000000357627869.
    for (const NumberSetting& n : numberSettings())
        doc[n.name] = std::round(static_cast<double>(s.*n.value) * 1e6) / 1e6;
    for (const SwitchSetting& b : switchSettings()) doc[b.name] = s.*b.value;
    doc["quality"] = qualityName(s.quality);
    return doc.dump(2) + "\n";
}

bool settingsFromJson(const std::string& text, Settings& out, std::string& err) {
    out = Settings{};
    // The false turns exceptions off: bad text yields a discarded value, tested next.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        err = "not JSON";
        return false;
    }
    if (!doc.is_object() || !doc.contains(kFormatKey)) {
        err = "not a Stagebreak settings file (no \"" + std::string(kFormatKey) + "\" key)";
        return false;
    }
    // Indexing a const json object requires the key to exist, which the contains test above has
    // established.
    const nlohmann::json& format = doc[kFormatKey];
    // A version written as 1.0 is a floating-point number to the parser and is refused here.
    if (!format.is_number_integer()) {
        err = std::string(kFormatKey) + " should be a whole number, is " + format.dump();
        return false;
    }
    if (format.get<long long>() != kSettingsFormat) {
        err = "format " + format.dump() + ", this build reads format " +
              std::to_string(kSettingsFormat);
        return false;
    }
    // Starts at the defaults, so settings missing from the text keep them, and reaches out only
    // once every entry has passed.
    Settings read;
    if (!readInto(doc, read, err)) return false;
    out = read;
    return true;
}

}  // namespace sb
