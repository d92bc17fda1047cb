/*
 * Adds the frame's component types to the registry it is given, one line per type, so a new
 * component in this folder is not registered by this call until it gets a line here.
 */
#include "game/frame/FrameTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/frame/BGMCtrl.h"
#include "game/frame/BossDeadEnding.h"
#include "game/frame/ClickSfx.h"
#include "game/frame/EndingCtrl.h"
#include "game/frame/GameOverSfx.h"
#include "game/frame/Replay.h"
#include "game/frame/SpawnSfx.h"
#include "game/frame/TitleCtrl.h"

namespace game {

void registerFrameTypes(sb::TypeRegistry& registry) {
    registry.add<BGMCtrl>();
    registry.add<BossDeadEnding>();
    registry.add<ClickSfx>();
    registry.add<EndingCtrl>();
    registry.add<GameOverSfx>();
    registry.add<Replay>();
    registry.add<SpawnSfx>();
    registry.add<TitleCtrl>();
}

}  // namespace game
