#pragma once
// Settings in a file, settings.json in a folder of its own (created when first written).
// Every write is whole and atomic: a temporary file beside it is written, flushed and renamed
// over the old one, so a crash or a full disk leaves the old file or the new one, never half.
#include <functional>
#include <string>

#include "engine/settings/SettingsStore.h"

namespace sb {

class FileSettingsStore : public SettingsStore {
  public:
    explicit FileSettingsStore(std::string folder) : folder_(std::move(folder)) {}

    // A broken or foreign file is moved aside to settings.json.bad (the player may want what
    // was in it) and the defaults written in its place.
    bool load(Settings& out, std::string& problem) override;
    bool save(const Settings& s, std::string& err) override;
    std::string where() const override { return path(); }
    std::string path() const { return folder_ + "/settings.json"; }

  private:
    std::string folder_;
};

// The folder the desktop game keeps its settings in: $XDG_CONFIG_HOME/stagebreak, else
// $HOME/.config/stagebreak; empty when neither is set (or XDG_CONFIG_HOME is relative, which
// the XDG rules say to ignore). getenv is passed in so tests never look at the real one.
std::string desktopSettingsFolder(const std::function<const char*(const char*)>& getenv);

}  // namespace sb
