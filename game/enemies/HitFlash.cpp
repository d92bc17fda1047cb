/*
 * A bullet contact only sets a timer; onUpdate counts it down and writes the fading amount to the
 * meshes gathered at start. Meshes added to the object later are not in that list and do not
 * flash.
 */
#include "game/enemies/HitFlash.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/player/PlayerNames.h"

namespace game {

namespace {

// Walks the object and all its descendants, parents before children.
void collectMeshes(sb::GameObject& object, std::vector<sb::Ref<sb::MeshRenderer>>& out) {
    for (const auto& component : object.components())
        if (auto* mesh = dynamic_cast<sb::MeshRenderer*>(component.get())) out.emplace_back(mesh);
    for (sb::Transform* child : object.transform().children())
        collectMeshes(child->gameObject(), out);
}

}  // namespace

void HitFlash::describe(sb::TypeBuilder<HitFlash>& t) {
    t.field("color", &HitFlash::color)
        .field("strength", &HitFlash::strength)
        .field("duration", &HitFlash::duration);
}

void HitFlash::onStart() {
    meshes_.clear();
    collectMeshes(gameObject(), meshes_);
}

void HitFlash::onContact(const sb::Contact& contact) {
    // A new hit restarts the full time instead of adding to what is left.
    if (contact.otherTag == tag::kBullet) left_ = std::max(duration, 0.0f);
}

void HitFlash::onUpdate() {
    if (left_ <= 0.0f) return;
    left_ = std::max(0.0f, left_ - time().deltaTime);
    // With strength 1 and duration 0.2, 0.1 s left gives 0.5. The frame that reaches 0 still
    // writes 0, which clears the flash before the early return takes over.
    apply(duration > 0.0f ? strength * left_ / duration : 0.0f);
}

void HitFlash::apply(float amount) {
    for (const auto& mesh : meshes_) {
        if (!mesh) continue;
        mesh->flash = amount;
        mesh->flashColor = color;
    }
}

}  // namespace game
