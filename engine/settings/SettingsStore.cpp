/*
 * Implements the store that lives in memory and picks the store for a played game. The choice
 * between browser and desktop is made at compile time; on the desktop it then depends on whether a
 * settings folder can be named from the environment.
 */
#include "engine/settings/SettingsStore.h"

#include <cstdlib>

#include "engine/settings/FileSettingsStore.h"
#include "engine/settings/WebSettingsStore.h"

namespace sb {

// Returns the last saved settings, or the defaults before the first save.
bool MemorySettingsStore::load(Settings& out, std::string& problem) {
    problem.clear();
    out = kept_;
    return true;
}

bool MemorySettingsStore::save(const Settings& s, std::string& err) {
    err.clear();
    kept_ = s;
    return true;
}

std::unique_ptr<SettingsStore> createPlayerSettingsStore(std::string& message) {
    message.clear();
#ifdef __EMSCRIPTEN__
    return std::make_unique<WebSettingsStore>();
#else
    const std::string folder =
        desktopSettingsFolder([](const char* name) { return std::getenv(name); });
    if (folder.empty()) {
        message = "settings: neither XDG_CONFIG_HOME nor HOME is set; settings last this run only";
        return std::make_unique<MemorySettingsStore>();
    }
    return std::make_unique<FileSettingsStore>(folder);
#endif
}

}  // namespace sb
