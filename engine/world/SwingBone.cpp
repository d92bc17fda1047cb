/*
 * Ties a swinging bone to its scene: declares its fields and their ranges, checks the loaded
 * vectors, and joins or leaves the scene's SwingBones as it is switched on and off. The motion
 * itself is worked out there, from the state this component holds.
 */
#include "engine/world/SwingBone.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/TypeBuilder.h"
#include "engine/world/SwingBones.h"

namespace sb {

void SwingBone::describe(TypeBuilder<SwingBone>& t) {
    // Mass and inertia must be above zero because each physics step divides by them.
    t.field("mass", &SwingBone::mass, above(0))
        .field("inertia", &SwingBone::inertia, above(0))
        .field("drag", &SwingBone::drag, atLeast(0))
        .field("angularDrag", &SwingBone::angularDrag, atLeast(0))
        .field("useGravity", &SwingBone::useGravity)
        .field("swingLimit", &SwingBone::swingLimit, between(0, 180))
        .field("twistLimit", &SwingBone::twistLimit, between(0, 180))
        .field("anchor", &SwingBone::anchor)
        .field("axis", &SwingBone::axis);
    t.property("velocity", [](const SwingBone& b) { return b.velocity(); });
    t.property("joined", [](const SwingBone& b) { return b.isJoined(); });
}

bool SwingBone::checkLoaded(std::string& err) const {
    const bool finite = std::isfinite(anchor.x) && std::isfinite(anchor.y) &&
                        std::isfinite(anchor.z) && std::isfinite(axis.x) && std::isfinite(axis.y) &&
                        std::isfinite(axis.z);
    // Finiteness is tested separately because a NaN length would pass the comparison.
    if (!finite || glm::length(axis) < 1e-6f) {
        err = "field 'axis': must be a finite direction, not zero (and 'anchor' finite)";
        return false;
    }
    return true;
}

void SwingBone::onEnable() {
    joined_ = false;  // the joint is made again in the pose the bone stands in now
    // Forgets the old anchor pose, so the first step does not count movement made while switched
    // off.
    anchorSeen_ = false;
    if (SwingBones* s = scene().service<SwingBones>()) s->add(*this);
}

void SwingBone::onDisable() {
    if (SwingBones* s = scene().service<SwingBones>()) s->remove(*this);
}

// SwingBones holds plain pointers, so the bone must leave its list; removing one already gone does
// nothing.
void SwingBone::onDestroy() {
    if (SwingBones* s = scene().service<SwingBones>()) s->remove(*this);
}

}  // namespace sb
