/*
 * Loads clips on first request and serves later ones from a map keyed by the requested name.
 */
#include "engine/audio/ClipLibrary.h"

namespace sb::audio {

ClipLibrary::ClipLibrary(std::string folder) : folder_(std::move(folder)) {
}

std::string ClipLibrary::pathFor(const std::string& name) const {
    return clipPathIn(folder_, name);
}

const AudioClip* ClipLibrary::get(const std::string& name, std::string& err) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
    // A separator would let the name point outside the folder.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos) {
        err = pathFor(name) + ": invalid sound clip name '" + name + "'";
        return nullptr;
    }
    auto clip = loadClipFile(pathFor(name), err);
    if (!clip) return nullptr;
    clip->name = name;
    // The map owns clips through pointers, so a rehash leaves addresses already handed out valid.
    auto [it, inserted] = clips_.emplace(name, std::make_unique<AudioClip>(std::move(*clip)));
    return it->second.get();
}

}  // namespace sb::audio
