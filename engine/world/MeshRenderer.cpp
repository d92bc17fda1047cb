/*
 * Maps mesh shapes to and from their names in data and works out the colour a renderer is drawn
 * with. One table serves both directions: the text reader looks names up in it, and the data
 * reader checks for a string, then hands over to the text reader. The drawn colour is built in a
 * fixed order, with the flash laid over the tinted material last.
 */
#include "engine/world/MeshRenderer.h"

#include <algorithm>
#include <array>
#include <glm/common.hpp>

namespace sb {

namespace {

struct ShapeName {
    MeshShape shape;
    const char* name;
};
// The array size and the list of known names in fromText's error are kept apart from these
// entries, so a new shape means changing them too.
constexpr std::array<ShapeName, 7> kShapeNames{{{MeshShape::Box, "Box"},
                                                {MeshShape::Capsule, "Capsule"},
                                                {MeshShape::Sphere, "Sphere"},
                                                {MeshShape::Cylinder, "Cylinder"},
                                                {MeshShape::Cone, "Cone"},
                                                {MeshShape::Plane, "Plane"},
                                                {MeshShape::Bubble, "Bubble"}}};

}  // namespace

const char* meshShapeName(MeshShape shape) {
    for (const auto& s : kShapeNames)
        if (s.shape == shape) return s.name;
    return "Box";
}

// The match is exact, case included; out keeps its old value when nothing matches.
bool meshShapeFromName(std::string_view name, MeshShape& out) {
    for (const auto& s : kShapeNames) {
        if (name == s.name) {
            out = s.shape;
            return true;
        }
    }
    return false;
}

bool FieldTraits<MeshShape>::fromText(MeshShape& out, std::string_view t, const RefResolver&,
                                      std::string& err) {
    if (meshShapeFromName(t, out)) return true;
    err = "unknown mesh shape '" + std::string(t) +
          "' (known: Box, Capsule, Sphere, Cylinder, Cone, Plane, Bubble)";
    return false;
}

bool FieldTraits<MeshShape>::fromData(MeshShape& out, const DataValue& v, const RefResolver& r,
                                      std::string& err) {
    if (v.kind != DataValue::Kind::String) {
        err = dataMismatch("a mesh shape name", v);
        return false;
    }
    return fromText(out, v.text, r, err);
}

Color MeshRenderer::drawnColor() const {
    Color c = tint;
    if (material) {
        c = material->color * tint;
        // Replaces the product's alpha: opacity 0.5 and tint alpha 0.5 give 0.25.
        c.a = material->opacity() * tint.a;
    }
    if (flash > 0.0f) {
        const float f = std::min(flash, 1.0f);
        // Alpha stays out of the mix. At flash 0.25, a red of 0.2 heading for 1.0 becomes 0.4.
        c = Color(glm::mix(glm::vec3(c), glm::vec3(flashColor), f), c.a);
    }
    return c;
}

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& t) {
    t.field("mesh", &MeshRenderer::mesh)
        .field("material", &MeshRenderer::material)
        .field("tint", &MeshRenderer::tint)
        .field("castShadow", &MeshRenderer::castShadow)
        .field("shadowRadius", &MeshRenderer::shadowRadius);
}

}  // namespace sb
