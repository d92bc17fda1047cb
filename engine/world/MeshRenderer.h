#pragma once
// Draws one procedural shape with a material at the object's transform. Data
// only: the renderer integration reads it each frame.
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/world/Material.h"

namespace sb {

enum class MeshShape { Box, Capsule, Sphere, Cylinder, Cone, Plane, Bubble };

// Written in data by name: "Box", "Capsule", "Sphere", "Cylinder", "Cone", "Plane".
const char* meshShapeName(MeshShape shape);
bool meshShapeFromName(std::string_view name, MeshShape& out);

template <>
struct FieldTraits<MeshShape> {
    static constexpr const char* kind = "enum";
    [[nodiscard]] static bool fromData(MeshShape& out, const DataValue& v, const RefResolver& r,
                                       std::string& err);
    [[nodiscard]] static bool fromText(MeshShape& out, std::string_view t, const RefResolver& r,
                                       std::string& err);
    static std::string toText(const MeshShape& v) { return meshShapeName(v); }
    static void copy(MeshShape& dst, const MeshShape& src, const CopyRemap&) { dst = src; }
};

class MeshRenderer : public Component {
    SB_COMPONENT(MeshRenderer)
  public:
    MeshShape mesh = MeshShape::Box;
    AssetRef<Material> material;
    // Multiplied with the material's colour: one material, many tints.
    Color tint{1.0f};
    bool castShadow = false;    // a soft blob under the object
    float shadowRadius = 0.5f;  // world units
    // Hit feedback: the drawn colour is pulled toward flashColor by this fraction (0..1).
    // Not scene data; a feedback component sets it for a moment.
    float flash = 0.0f;
    Color flashColor{1.0f};

    // Material colour times tint, with the alpha the material's opacity gives
    // (white and opaque without a material), then pulled toward flashColor by flash.
    Color drawnColor() const;
};

}  // namespace sb
