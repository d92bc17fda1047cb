/*
 * Hands the player side's component types to a type registry in one call. Each type takes two
 * entries here, its header among the includes and an add line in the function, and the two lists
 * cover the same set of types. A new component needs both.
 */
#include "game/player/PlayerTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/player/AimMark.h"
#include "game/player/AttackCtrl.h"
#include "game/player/BodyEffectCtrl.h"
#include "game/player/BulletCtrl.h"
#include "game/player/CameraArenaClamp.h"
#include "game/player/CameraCtrl2.h"
#include "game/player/CameraOcclusionFade.h"
#include "game/player/FootSfx.h"
#include "game/player/HairTail.h"
#include "game/player/HandleLimit.h"
#include "game/player/HurtFlash.h"
#include "game/player/LowHPSfx.h"
#include "game/player/PlayerCtrl.h"
#include "game/player/PlayerHurtSfx.h"
#include "game/player/SceneryResolve.h"
#include "game/player/ShieldCooltime.h"
#include "game/player/ShieldCtrl.h"
#include "game/player/ShieldReadySfx.h"
#include "game/player/cm_Joystick.h"
#include "game/player/zt_ControllerExample.h"
#include "game/player/zt_Joystick.h"

namespace game {

// Keeps no record of earlier calls, so a second call with the same registry adds every type again.
// The add lines follow the order of the includes except for HurtFlash, which comes last.
void registerPlayerTypes(sb::TypeRegistry& registry) {
    registry.add<AimMark>();
    registry.add<AttackCtrl>();
    registry.add<BodyEffectCtrl>();
    registry.add<BulletCtrl>();
    registry.add<CameraArenaClamp>();
    registry.add<CameraCtrl2>();
    registry.add<CameraOcclusionFade>();
    registry.add<FootSfx>();
    registry.add<HairTail>();
    registry.add<HandleLimit>();
    registry.add<LowHPSfx>();
    registry.add<PlayerCtrl>();
    registry.add<PlayerHurtSfx>();
    registry.add<SceneryResolve>();
    registry.add<ShieldCooltime>();
    registry.add<ShieldCtrl>();
    registry.add<ShieldReadySfx>();
    registry.add<cm_Joystick>();
    registry.add<zt_ControllerExample>();
    registry.add<zt_Joystick>();
    registry.add<HurtFlash>();
}

}  // namespace game
