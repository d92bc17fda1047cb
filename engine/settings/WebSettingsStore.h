#pragma once
// Settings in the browser's localStorage, under the key "stagebreak.settings", as the same
// JSON text the desktop file holds (the page's own script may read it: "haptics"). Built
// into the page only.
#include "engine/settings/SettingsStore.h"

namespace sb {

class WebSettingsStore : public SettingsStore {
  public:
    static constexpr const char* kKey = "stagebreak.settings";
    bool load(Settings& out, std::string& problem) override;
    bool save(const Settings& s, std::string& err) override;
    std::string where() const override { return std::string("localStorage[\"") + kKey + "\"]"; }
};

}  // namespace sb
