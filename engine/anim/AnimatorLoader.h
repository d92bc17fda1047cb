#pragma once

#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"

namespace sb::anim {

// Reads an animator controller file (format: engine/anim/README.md). On failure returns null and
// sets `error` to one line naming the file, the JSON path and the field, e.g.
//   scenes/anim/player.json: states[2].clip: unknown clip 'Rn'
[[nodiscard]] std::shared_ptr<const AnimatorController> loadAnimatorController(
    const std::string& path, std::string& error);

// The same from text already in memory; `fileNameForErrors` only appears in messages.
[[nodiscard]] std::shared_ptr<const AnimatorController> parseAnimatorController(
    const std::string& jsonText, const std::string& fileNameForErrors, std::string& error);

}  // namespace sb::anim
