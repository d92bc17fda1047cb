#pragma once
// The safe area when the platform reports none (a desktop window). Phones this wide have a
// notch or rounded corners on the short sides; a window as wide gets margins of the same
// kind so the controls sit where a thumb on such a phone would find them.
#include "engine/core/Engine.h"

namespace sb::shell {

// Wider than this (width / height), the sides get margins.
inline constexpr float kNotchedAspect = 2.0f;  // ratio of width to height
// Each side's margin as a fraction of the screen's height (about 40 pixels at 720).
inline constexpr float kNotchMargin = 0.055f;

SafeArea defaultSafeArea(int width, int height);

}  // namespace sb::shell
