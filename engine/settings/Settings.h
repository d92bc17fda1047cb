#pragma once
// What the player sets in the pause menu, kept between runs (SettingsStore). The names below
// are also the keys of the settings file, the browser's stored copy and the console's
// `settings` command: they stay as they are.
#include <string>
#include <vector>

#include "engine/render/RenderScale.h"

namespace sb {

struct Settings {
    float musicVolume = 1.0f;        // 0..1, the music's share of its full level
    float effectsVolume = 1.0f;      // 0..1, every other sound's
    float cameraSensitivity = 1.0f;  // times the scene's camera turn speed
    bool leftHanded = false;         // sticks and buttons mirrored left to right
    float controlSize = 1.0f;        // times the scene's size of the sticks and buttons
    render::RenderQuality quality = render::RenderQuality::Auto;
    bool showFrameTime = false;  // the frame-time figures in the top left corner
    bool haptics = true;         // the phone vibrates on a hit taken and on the shield

    bool operator==(const Settings&) const = default;
};

// The range and step of each number the menu steps through. A stored value outside its
// range is refused (the whole file is then replaced by the defaults).
struct NumberSetting {
    const char* name;
    float Settings::*value;
    float lowest, highest, step;
};
const std::vector<NumberSetting>& numberSettings();

struct SwitchSetting {
    const char* name;
    bool Settings::*value;
};
const std::vector<SwitchSetting>& switchSettings();

// "auto", "high", "medium", "low".
const char* qualityName(render::RenderQuality quality);
bool qualityFromName(const std::string& name, render::RenderQuality& out);
// Auto -> High -> Medium -> Low -> Auto.
render::RenderQuality nextQuality(render::RenderQuality quality);

// Steps a number setting by `steps` steps, held inside its range and on its grid.
void stepSetting(Settings& s, const NumberSetting& setting, int steps);

// Reads and writes one setting by name as text ("0.8", "true", "medium"), for the console.
// False with err naming the setting and what is allowed.
bool setSettingFromText(Settings& s, const std::string& name, const std::string& value,
                        std::string& err);
std::string settingText(const Settings& s, const std::string& name);
// Every setting's name, in the order the console lists them.
std::vector<std::string> settingNames();

}  // namespace sb
