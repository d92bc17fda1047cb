/*
 * Drives the loaded scene for play tests: fire, stick and shield go in as text commands, while
 * spawning, removing and placing act on the scene directly. SetUp must run first, since the
 * lookups dereference what they find. The fire and stick helpers step no frames themselves, so a
 * test runs some afterwards.
 */
#include "RealPlay.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Scene.h"
#include "game/player/PlayerCtrl.h"

namespace scenetest {

void RealPlay::SetUp() {
    SceneFixture::SetUp();
    load("Ingame");
    frames(1);
}

void RealPlay::frames(int count, float fps) {
    for (int i = 0; i < count; ++i) engine->frame(1.0f / fps);
}

void RealPlay::seconds(float s, float fps) {
    // Rounds up to whole frames: 1.21 s at 60 fps is 72.6, so 73 run. The small subtraction keeps
    // float error just above a whole number from adding a frame.
    frames(static_cast<int>(std::ceil(s * fps - 1e-3f)), fps);
}

sb::GameObject& RealPlay::spawn(const std::string& templateName, glm::vec3 position,
                                float yawDegrees) {
    const sb::TemplateRef t = scene().templateNamed(templateName);
    EXPECT_TRUE(t) << "no template " << templateName;
    const glm::quat rotation = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    return *scene().spawn(*t.get(), position, rotation);
}

void RealPlay::remove(const std::string& name) {
    sb::GameObject* object = find(name);
    // A failed assert leaves only this helper; the calling test goes on.
    ASSERT_NE(object, nullptr) << name;
    scene().destroy(*object);
    frames(1);
}

sb::GameObject& RealPlay::rig() {
    return *find("PlayerCharacter");
}

game::PlayerCtrl& RealPlay::player() {
    return *find("Tavi")->getComponent<game::PlayerCtrl>();
}

void RealPlay::standAt(glm::vec3 position, float yawDegrees) {
    rig().transform().setPosition(position);
    rig().transform().setRotation(glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
    frames(2);
}

glm::vec3 RealPlay::playerCentre() {
    return find("PlayerCenter")->transform().position();
}

void RealPlay::holdFire(bool held) {
    run(held ? "pointer down AttackButton 7" : "pointer up AttackButton 7");
}

void RealPlay::pushStick(glm::vec2 direction) {
    // The stick's centre and reach on the reference screen; a far point gives full deflection.
    const glm::vec2 at = glm::vec2(190.0f, 180.0f) + glm::normalize(direction) * 300.0f;
    // Up, (0, 1), gives 190 480. A zero direction cannot be normalised.
    const std::string where = " at " + std::to_string(at.x) + " " + std::to_string(at.y);
    // Pointer 1 stays down between pushes, so later ones drag it; firing uses pointer 7, so both
    // can be held together.
    run(std::string(stickDown_ ? "pointer drag" : "pointer down") + " Joystick 1" + where);
    stickDown_ = true;
}

void RealPlay::releaseStick() {
    if (stickDown_) run("pointer up Joystick 1");
    stickDown_ = false;
}

void RealPlay::raiseShield() {
    run("click ShieldButton");
    frames(1);
}

}  // namespace scenetest
