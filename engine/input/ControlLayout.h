#pragma once
// The player's layout of the on-screen controls, laid over the scene's: left-handed mirrors
// the sticks and buttons left to right (the movement stick goes to the right corner, the
// camera stick and the FIRE and SHIELD buttons to the left), and the size grows or shrinks
// each control with its distance from its corner, so the cluster keeps its shape and no two
// controls come to overlap. The scene's own values are kept on first use, so every change is
// worked out from them and the default settings leave the scene exactly as it was loaded.
#include <glm/vec2.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace sb {
class GameObject;
class Scene;
}  // namespace sb

namespace sb::input {

class ControlLayout {
  public:
    // The controls it lays out, by object name (those the ControlMapper also drives).
    static const std::vector<std::string>& controlNames();

    // Lays out the scene's controls that are present for leftHanded and size (times the
    // scene's size). Elements the scene lacks are skipped. Nothing is touched while the
    // layout asked for is the one in place (at first, the scene's own), so a knob a finger
    // holds is not sent home.
    void apply(Scene& scene, bool leftHanded, float size);

  private:
    struct Original {
        glm::vec2 anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
        float fontSize = 0.0f;  // of a Text on the element, 0 if none
    };
    void layOut(GameObject& object, bool root, bool leftHanded, float size);

    std::unordered_map<const GameObject*, Original> originals_;
    bool leftHanded_ = false;  // the layout in place
    float size_ = 1.0f;
};

}  // namespace sb::input
