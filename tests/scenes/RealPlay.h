#pragma once
// Real play on the shipped "Ingame" scene: things are spawned from their templates, shots are
// fired with the attack button and fly under physics, and every hit reaches its target through
// the physics world. No contact is ever delivered by hand.
#include <glm/glm.hpp>
#include <string>

#include "SceneFixture.h"
#include "engine/core/GameObject.h"

namespace game {
class PlayerCtrl;
}

namespace scenetest {

class RealPlay : public SceneFixture {
  protected:
    void SetUp() override;

    // Frames of 1/fps seconds each.
    void frames(int count, float fps = 60.0f);
    void seconds(float s, float fps = 60.0f);

    sb::GameObject& spawn(const std::string& templateName, glm::vec3 position,
                          float yawDegrees = 0.0f);
    // Takes a scene object (and its children) out of play at once.
    void remove(const std::string& name);

    sb::GameObject& rig();  // "PlayerCharacter": what the movement stick moves
    game::PlayerCtrl& player();
    // Stands the character at a point of the floor, facing yawDegrees (0 = +z).
    void standAt(glm::vec3 position, float yawDegrees = 0.0f);
    glm::vec3 playerCentre();  // "PlayerCenter"

    void holdFire(bool held);
    // The movement stick pushed fully toward a screen direction (x right, y up), or released.
    void pushStick(glm::vec2 direction);
    void releaseStick();
    void raiseShield();

    int spawned(const std::string& templateName) { return scene().spawnCount(templateName); }

  private:
    bool stickDown_ = false;
};

}  // namespace scenetest
