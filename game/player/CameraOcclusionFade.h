#pragma once
// Keeps the scenery from hiding the character: a wall, pillar or crate that stands between the
// camera and the character, or fills the view right in front of the camera, fades to see-through
// and comes back once it is clear. Only the look changes: the scenery still stops shots and
// bodies, and the camera keeps its place.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/world/MeshRenderer.h"

namespace game {

class CameraOcclusionFade : public sb::Component {
    SB_COMPONENT(CameraOcclusionFade)
  public:
    sb::Ref<sb::GameObject> target;  // the character; its feet are at its position
    float height = 1.7f;             // units from the character's feet to the top of its head
    float margin = 0.3f;             // units the sight lines keep clear of the scenery
    float nearDistance = 2.0f;       // units: scenery closer to the camera than this, ahead, fades
    float fadedAlpha = 0.25f;        // opacity of scenery in the way
    float fadeTime = 0.2f;           // seconds to fade out or back in

    void onStart() override;
    void onLateUpdate() override;

    // Whether the segment from a to b passes within `margin` of a box (centre, half extents
    // and rotation in the world).
    static bool segmentNearBox(glm::vec3 a, glm::vec3 b, glm::vec3 centre, glm::vec3 half,
                               const glm::quat& rotation, float margin);

  private:
    struct Occluder {
        glm::vec3 centre{0.0f};
        glm::vec3 half{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float reach = 0.0f;  // from the centre to the farthest corner, length(half)
        std::vector<sb::Ref<sb::MeshRenderer>> looks;
        std::vector<float> baseAlpha;  // each look's tint alpha as the scene set it
        float alpha = 1.0f;            // the present fade
    };
    // The sight lines run from the eye to these points up the character (none without one).
    bool inTheWay(const Occluder& o, glm::vec3 eye, glm::vec3 ahead, const glm::vec3* sights,
                  int sightCount) const;

    std::vector<Occluder> occluders_;
};

}  // namespace game
