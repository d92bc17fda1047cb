#pragma once
// What the app's shell needs to know of this game's scenes (the shell knows none of it).
#include "app/shell/GameShell.h"

namespace sb {

inline shell::GameShellNames gameShellNames() {
    shell::GameShellNames names;
    names.titleScene = "Title";
    names.gameScene = "Ingame";
    // The camera rig turns Speed x the stick's deflection (CameraCtrl2).
    names.cameraSpeedFields = {"CameraCtrl2.Speed"};
    return names;
}

}  // namespace sb
