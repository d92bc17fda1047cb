#include "game/GameTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/enemies/EnemyBulletCtrl.h"
#include "game/frame/BGMCtrl.h"
#include "game/frame/BossDeadEnding.h"
#include "game/frame/EndingCtrl.h"
#include "game/frame/GameOverSfx.h"
#include "game/frame/Replay.h"
#include "game/frame/TitleCtrl.h"
#include "game/player/AttackCtrl.h"
#include "game/player/BodyEffectCtrl.h"
#include "game/player/BulletCtrl.h"
#include "game/player/CameraCtrl2.h"
#include "game/player/FootSfx.h"
#include "game/player/HairTail.h"
#include "game/player/HandleLimit.h"
#include "game/player/PlayerCtrl.h"
#include "game/player/ShieldCooltime.h"
#include "game/player/ShieldCtrl.h"
#include "game/player/cm_Joystick.h"
#include "game/player/zt_ControllerExample.h"
#include "game/player/zt_Joystick.h"
#include "game/stages/EnemyCountManager.h"
#include "game/stages/StageCount.h"
#include "game/stages/StageManager.h"

namespace sb {

void registerGameTypes(TypeRegistry& registry) {
    using namespace game;
    // Game frame.
    registry.add<TitleCtrl>();
    registry.add<EndingCtrl>();
    registry.add<Replay>();
    registry.add<BossDeadEnding>();
    registry.add<BGMCtrl>();
    registry.add<GameOverSfx>();
    // Player.
    registry.add<zt_Joystick>();
    registry.add<cm_Joystick>();
    registry.add<HandleLimit>();
    registry.add<zt_ControllerExample>();
    registry.add<CameraCtrl2>();
    registry.add<PlayerCtrl>();
    registry.add<AttackCtrl>();
    registry.add<BulletCtrl>();
    registry.add<ShieldCtrl>();
    registry.add<ShieldCooltime>();
    registry.add<HairTail>();
    registry.add<BodyEffectCtrl>();
    registry.add<FootSfx>();
    // Stage progression.
    registry.add<StageManager>();
    registry.add<EnemyCountManager>();
    registry.add<StageCount>();
    // Enemies.
    registry.add<EnemyBulletCtrl>();
}

}  // namespace sb
