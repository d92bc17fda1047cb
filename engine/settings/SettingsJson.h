#pragma once
// The settings as the text a file or the browser keeps:
//   {"stagebreakSettings": 1, "musicVolume": 0.8, ..., "quality": "auto"}
// "stagebreakSettings" is the format's version; text without it is not ours.
#include <string>

#include "engine/settings/Settings.h"

namespace sb {

inline constexpr int kSettingsFormat = 1;

std::string settingsToJson(const Settings& s);

// Reads text written by settingsToJson. A setting the text leaves out keeps its default (a
// file of an older build). False, with err saying what is wrong (not JSON, not a settings
// text, a newer format, an unknown key, a value of the wrong kind or out of range), and out
// left at the defaults.
bool settingsFromJson(const std::string& text, Settings& out, std::string& err);

}  // namespace sb
