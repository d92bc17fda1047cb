/*
 * Turns frame-to-frame changes in HP and shield state into a buzz length. Each update compares the
 * present values with those stored by the previous one, so it must run on every frame; a new scene
 * or a lost player handle only resets that baseline.
 */
#include "web/app/HitHaptics.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/player/PlayerCtrl.h"
#include "game/player/PlayerNames.h"

namespace sb {

namespace {

float hpOf(const Ref<GameObject>& tavi) {
    const GameObject* object = tavi.get();
    const auto* player = object ? object->getComponent<game::PlayerCtrl>() : nullptr;
    return player ? player->HP : 0.0f;
}

bool isUp(const Ref<GameObject>& shield) {
    const GameObject* object = shield.get();
    return object && object->activeInHierarchy();
}

}  // namespace

int HitHaptics::update(Scene* scene) {
    if (!scene) {
        // Forgetting the scene makes the next one count as new, even at the same address.
        scene_ = nullptr;
        return 0;
    }
    // A new scene, or one reloaded where the last one was: looked up again.
    if (scene != scene_ || !tavi_.get()) {
        scene_ = scene;
        const std::string rig(game::object::kPlayerCharacter);
        tavi_.reset(scene->findPath(rig + "/" + std::string(game::object::kTavi)));
        shield_.reset(scene->findPath(rig + "/Shield"));
        lastHp_ = hpOf(tavi_);
        shieldUp_ = isUp(shield_);
        return 0;
    }
    int buzz = 0;
    const float hp = hpOf(tavi_);
    if (hp < lastHp_) buzz = kHitBuzzMs;
    lastHp_ = hp;
    const bool up = isUp(shield_);
    // A hit and a raised shield in one frame give the longer buzz, 60 rather than 25.
    if (up && !shieldUp_) buzz = std::max(buzz, kShieldBuzzMs);
    shieldUp_ = up;
    return buzz;
}

}  // namespace sb
