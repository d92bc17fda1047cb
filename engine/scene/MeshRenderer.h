#pragma once
// Draws one procedural shape with a material at the object's transform.
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/scene/Material.h"

namespace sb {

enum class MeshShape { Box, Capsule, Sphere, Cylinder, Cone, Plane };

class MeshRenderer : public Component {
    SB_COMPONENT(MeshRenderer)
  public:
    MeshShape mesh = MeshShape::Box;
    AssetRef<Material> material;
    // Multiplied with the material's colour: one material, many tints.
    Color tint{1.0f};
    bool castShadow = false;    // a soft blob under the object
    float shadowRadius = 0.5f;  // world units
};

}  // namespace sb
