/*
 * Checks a body description and returns the first broken rule as a message, or an empty string
 * when no check fails. validateBodyDesc() goes through the body's own numbers, then the collider
 * count, then the colliders in order, and Problem words the message from the body's name, the
 * field, the rule and the value found. The order decides which message comes out when several
 * values are wrong.
 */
#include "engine/physics/BodyDescValidator.h"

#include <cmath>
#include <sstream>

namespace sb::physics {
namespace {

bool isFinite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The contact bookkeeping packs a collider index into 16 bits.
constexpr std::size_t kMaxColliders = 0xFFFF;

class Problem {
  public:
    explicit Problem(const BodyDesc& desc) : desc_(desc) {}

    template <typename Value>
    std::string make(const std::string& field, const char* rule, const Value& value) const {
        std::ostringstream out;
        out << "body '" << desc_.name << "': " << field << ' ' << rule << " (got " << value << ')';
        return out.str();
    }
    // Vectors need their own overload: the compiler prefers it to the template for a glm::vec3,
    // and the components are printed one by one.
    std::string make(const std::string& field, const char* rule, glm::vec3 v) const {
        std::ostringstream out;
        out << "body '" << desc_.name << "': " << field << ' ' << rule << " (got " << v.x << ", "
            << v.y << ", " << v.z << ')';
        return out.str();
    }

  private:
    // A reference, not a copy, so the description must outlive this object.
    const BodyDesc& desc_;
};

std::string validateCollider(const Problem& problem, const ColliderDesc& c, std::size_t index) {
    const std::string prefix = "colliders[" + std::to_string(index) + "].";
    if (!isFinite(c.center)) return problem.make(prefix + "center", "must be finite", c.center);
    switch (c.shape) {
        case ColliderShape::Box:
            // NaN compares false with every number, so the <= 0 tests alone would let it through.
            if (!isFinite(c.halfExtents) || c.halfExtents.x <= 0.0f || c.halfExtents.y <= 0.0f ||
                c.halfExtents.z <= 0.0f) {
                return problem.make(prefix + "halfExtents", "must all be > 0", c.halfExtents);
            }
            break;
        case ColliderShape::Capsule:
            // Height 0 is allowed, and the capsule then goes on to the radius check it shares with
            // the sphere.
            if (!std::isfinite(c.height) || c.height < 0.0f) {
                return problem.make(prefix + "height", "must be >= 0", c.height);
            }
            [[fallthrough]];
        case ColliderShape::Sphere:
            if (!std::isfinite(c.radius) || c.radius <= 0.0f) {
                return problem.make(prefix + "radius", "must be > 0", c.radius);
            }
            break;
    }
    return {};
}

}  // namespace

std::string validateBodyDesc(const BodyDesc& desc) {
    const Problem problem(desc);
    if (!isFinite(desc.position)) return problem.make("position", "must be finite", desc.position);
    const float rotationLength = glm::length(desc.rotation);
    // The length also covers the four components: a NaN or infinity in one of them makes it
    // non-finite.
    if (!std::isfinite(rotationLength) || rotationLength < 1e-6f) {
        return problem.make("rotation", "must be a finite non-zero quaternion", rotationLength);
    }
    // Negative scales pass; on each axis just an exact 0 or a non-finite value is refused.
    if (!isFinite(desc.scale) || desc.scale.x == 0.0f || desc.scale.y == 0.0f ||
        desc.scale.z == 0.0f) {
        return problem.make("scale", "must be finite and non-zero", desc.scale);
    }
    if (!std::isfinite(desc.mass) || desc.mass < 0.0f) {
        return problem.make("mass", "must be >= 0", desc.mass);
    }
    if (!std::isfinite(desc.drag) || desc.drag < 0.0f) {
        return problem.make("drag", "must be >= 0", desc.drag);
    }
    if (!std::isfinite(desc.maxSpeed) || desc.maxSpeed < 0.0f) {
        return problem.make("maxSpeed", "must be >= 0", desc.maxSpeed);
    }
    if (!std::isfinite(desc.angularDrag) || desc.angularDrag < 0.0f) {
        return problem.make("angularDrag", "must be >= 0", desc.angularDrag);
    }
    if (!std::isfinite(desc.friction) || desc.friction < 0.0f) {
        return problem.make("friction", "must be >= 0", desc.friction);
    }
    if (!std::isfinite(desc.restitution) || desc.restitution < 0.0f) {
        return problem.make("restitution", "must be >= 0", desc.restitution);
    }
    // 65535 colliders pass and 65536 do not. An oversized list is refused before its entries are
    // looked at.
    if (desc.colliders.size() > kMaxColliders) {
        return problem.make("colliders", "has too many entries", desc.colliders.size());
    }
    for (std::size_t i = 0; i < desc.colliders.size(); ++i) {
        // The index goes into the message, so a bad radius in the third entry is reported as
        // colliders[2].radius.
        std::string error = validateCollider(problem, desc.colliders[i], i);
        if (!error.empty()) return error;
    }
    return {};
}

}  // namespace sb::physics
