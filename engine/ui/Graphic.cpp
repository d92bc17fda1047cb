/*
 * Fades a graphic's tint by the real-time clock: crossFadeColor records both ends and the start,
 * and onLateUpdate moves the tint along.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace sb {

void Graphic::crossFadeColor(const Color& target, float duration) {
    if (!(duration > 0.0f)) {
        tint_ = target;
        fading_ = false;
        return;
    }
    fadeFrom_ = tint_;
    fadeTo_ = target;
    fadeStart_ = time().realTime;
    fadeDuration_ = duration;
    fading_ = true;
}

void Graphic::advanceFade() {
    const double elapsed = time().realTime - fadeStart_;
    // Half a second into a two-second fade gives 0.25; the clamp keeps a late frame from
    // overshooting the target.
    const float f = std::clamp(static_cast<float>(elapsed / fadeDuration_), 0.0f, 1.0f);
    tint_ = glm::mix(fadeFrom_, fadeTo_, f);
    if (f >= 1.0f) {
        tint_ = fadeTo_;
        fading_ = false;
    }
}

void Graphic::onLateUpdate() {
    if (fading_) advanceFade();
}

}  // namespace sb
