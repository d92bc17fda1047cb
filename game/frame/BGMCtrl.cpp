/*
 * Starts the clip once and, if there was a source and a clip to play, has the audio device stop
 * that clip when the component is destroyed.
 */
#include "game/frame/BGMCtrl.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"

namespace game {

void BGMCtrl::describe(sb::TypeBuilder<BGMCtrl>& t) {
    t.field("sfx", &BGMCtrl::sfx).field("AS", &BGMCtrl::AS);
}

void BGMCtrl::onStart() {
    if (AS) AS->playOneShot(sfx, 1.0f, sb::audio::AudioBus::Music);
    // Both are required because onDestroy reads sfx->clip without testing sfx again.
    started_ = AS && sfx;
}

void BGMCtrl::onDestroy() {
    if (!started_) return;
    if (auto* device = engine().module<sb::audio::AudioDevice>()) device->stopClip(sfx->clip);
}

}  // namespace game
