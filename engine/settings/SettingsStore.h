#pragma once
// Where the settings are kept between runs: a file in the user's configuration folder on the
// desktop (FileSettingsStore), the browser's storage in the page (WebSettingsStore), nowhere
// for headless runs, screenshots and benchmarks (MemorySettingsStore: every run starts from
// the defaults, so their results never depend on what a player chose).
#include <memory>
#include <string>

#include "engine/settings/Settings.h"

namespace sb {

class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    // Reads what is kept into out. Nothing kept yet gives the defaults and true. Something
    // broken or foreign gives the defaults, false and problem naming where it was kept and
    // what was wrong; the store then keeps the defaults in its place.
    virtual bool load(Settings& out, std::string& problem) = 0;
    // Keeps s whole. False with err when it could not.
    virtual bool save(const Settings& s, std::string& err) = 0;
    // Where the settings are kept, for messages ("~/.config/stagebreak/settings.json").
    virtual std::string where() const = 0;
};

class MemorySettingsStore : public SettingsStore {
  public:
    bool load(Settings& out, std::string& problem) override;
    bool save(const Settings& s, std::string& err) override;
    std::string where() const override { return "memory only, for this run"; }

  private:
    Settings kept_;
};

// The store of a played game: the browser's storage in the page, the user's configuration
// folder on the desktop (an in-memory store, with a message, when there is none).
std::unique_ptr<SettingsStore> createPlayerSettingsStore(std::string& message);

}  // namespace sb
