/*
 * Watches the player's health and, once it is 0 or less, eases one opacity value toward 0 and
 * writes it to the character's materials. LightAlpha carries that value from frame to frame, so
 * each step continues from the last.
 */
#include "game/player/BodyEffectCtrl.h"

#include "engine/core/Time.h"
#include "engine/math/VectorMath.h"
#include "game/WiredComponent.h"
#include "game/player/PlayerCtrl.h"
#include "game/player/PlayerNames.h"

namespace game {

void BodyEffectCtrl::describe(sb::TypeBuilder<BodyEffectCtrl>& t) {
    t.field("Pl", &BodyEffectCtrl::Pl)
        .field("Alpha", &BodyEffectCtrl::Alpha)
        .field("LightAlpha", &BodyEffectCtrl::LightAlpha)
        .field("Body", &BodyEffectCtrl::Body)
        .field("Light", &BodyEffectCtrl::Light)
        .field("Base", &BodyEffectCtrl::Base)
        .field("Hair", &BodyEffectCtrl::Hair)
        .field("Gun", &BodyEffectCtrl::Gun);
}

void BodyEffectCtrl::onCreate() {
    Pl = find(object::kTavi);
    // Materials outlive the scene: a fresh scene must show the character opaque.
    setOpacity(1.0f);
}

void BodyEffectCtrl::onUpdate() {
    auto* player = wiredComponent<PlayerCtrl>(Pl);
    if (!player || player->HP > 0.0f) return;
    // Each frame removes the share deltaTime of what is left: at 0.02 s a frame, 1 becomes 0.98
    // and then 0.9604. The value nears 0 without a fixed end, so the materials are written for as
    // long as the player stays dead.
    LightAlpha = sb::math::lerp(LightAlpha, 0.0f, time().deltaTime);
    setOpacity(LightAlpha);
}

void BodyEffectCtrl::setOpacity(float alpha) {
    // Each material calls its opacity property by a different name, so slot and name must stay
    // paired; an empty slot is skipped.
    if (Body) Body->setFloat("_Alpha", alpha);
    if (Gun) Gun->setFloat("_GunAlpha", alpha);
    if (Hair) Hair->setFloat("_HairAlpha", alpha);
    if (Base) Base->setFloat("_BaseAlpha", alpha);
    if (Light) Light->setFloat("_LightAlpha", alpha);
}

}  // namespace game
