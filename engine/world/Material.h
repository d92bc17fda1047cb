#pragma once
// A material: a colour and named float properties, shared by everything drawn
// with it. It is an asset kept for the whole run, so a property set in one
// scene is still set after a scene load (whoever needs a fresh value sets it).
// Loaded by name from scenes/materials.json.
#include <map>
#include <string>

#include "engine/core/FieldTraits.h"

namespace sb {

class Material {
  public:
    static constexpr const char* assetKind = "material";

    std::string name;
    Color color{1.0f};
    bool unlit = false;
    // The float property that gives this material's opacity (0..1), e.g. "_Alpha";
    // empty: opaque unless color's alpha says otherwise.
    std::string opacityProperty;

    void setFloat(const std::string& property, float value) { floats_[property] = value; }
    float getFloat(const std::string& property, float fallback = 0.0f) const;
    bool hasFloat(const std::string& property) const { return floats_.count(property) != 0; }
    // color.a times the opacity property, if any.
    float opacity() const;

  private:
    std::map<std::string, float> floats_;
};

}  // namespace sb
