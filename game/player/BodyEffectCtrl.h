#pragma once
// Fades the player character out after death through the opacity properties of
// its five materials, roughly as e^(-t): about 0.37 after one second.
#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/world/Material.h"

namespace game {

class BodyEffectCtrl : public sb::Component {
    SB_COMPONENT(BodyEffectCtrl)
  public:
    float Alpha = 0.0f;                // read by nothing
    float LightAlpha = 1.0f;           // the character's present opacity during the fade
    sb::AssetRef<sb::Material> Body;   // "_Alpha"
    sb::AssetRef<sb::Material> Light;  // "_LightAlpha"
    sb::AssetRef<sb::Material> Base;   // "_BaseAlpha"
    sb::AssetRef<sb::Material> Hair;   // "_HairAlpha"
    sb::AssetRef<sb::Material> Gun;    // "_GunAlpha"

    void onCreate() override;
    void onUpdate() override;

  private:
    sb::Ref<sb::GameObject> Pl;  // "Tavi", whose PlayerCtrl gives HP

    void setOpacity(float alpha);
};

}  // namespace game
