#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioClip.h"

namespace sb::audio {

// Loads clips by name from one folder ("<folder>/<name>.ogg", else "<folder>/<name>.wav") and keeps
// them for the library's lifetime, so the returned pointers stay valid and each file is read once.
// Failures are not cached: a file fixed on disk loads on the next request.
class ClipLibrary {
  public:
    explicit ClipLibrary(std::string folder = "assets/sounds");

    // Returns the clip, or nullptr with `err` naming the file and what is wrong with it.
    [[nodiscard]] const AudioClip* get(const std::string& name, std::string& err);

    [[nodiscard]] std::string pathFor(const std::string& name) const;
    [[nodiscard]] const std::string& folder() const { return folder_; }
    [[nodiscard]] std::size_t loadedCount() const { return clips_.size(); }

  private:
    std::string folder_;
    std::unordered_map<std::string, std::unique_ptr<AudioClip>> clips_;
};

}  // namespace sb::audio
