#include "game/frame/BGMCtrl.h"

namespace game {

void BGMCtrl::describe(sb::TypeBuilder<BGMCtrl>& t) {
    t.field("sfx", &BGMCtrl::sfx).field("AS", &BGMCtrl::AS);
}

void BGMCtrl::onStart() {
    if (AS) AS->playOneShot(sfx, 1.0f, sb::audio::AudioBus::Music);
}

}  // namespace game
