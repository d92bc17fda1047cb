/*
 * Reads named floats and multiplies one of them into the opacity.
 */
#include "engine/world/Material.h"

namespace sb {

float Material::getFloat(const std::string& property, float fallback) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
}

float Material::opacity() const {
    if (opacityProperty.empty()) return color.a;
    // A property not set counts as 1, leaving color.a.
    return color.a * getFloat(opacityProperty, 1.0f);
}

}  // namespace sb
