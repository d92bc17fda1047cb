#pragma once
// Position, rotation and scale of a scene object, relative to its parent.
#include <cstddef>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace sb {

class GameObject;

enum class Space { Self, World };

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    // Local values, relative to the parent.
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        markPositionStale();
    }
    void setLocalRotation(const glm::quat& r) {
        localRotation_ = r;
        markRotationStale();
        markPositionStale();
    }
    void setLocalScale(const glm::vec3& s) {
        localScale_ = s;
        markPositionStale();
    }

    // World values.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void setPosition(const glm::vec3& world);
    void setRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const;  // world rotation, degrees
    void setEulerAngles(const glm::vec3& degrees);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    // Moves by v, expressed in the object's own axes (rotation only, not scale)
    // or in world axes.
    void translate(const glm::vec3& v, Space space = Space::Self);
    // Turns by degrees about axis, expressed in own or world axes.
    void rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
    // Turns the forward axis toward a world point, keeping the world up axis up.
    void lookAt(const glm::vec3& worldPoint);

    glm::mat4 localToWorld() const;
    glm::mat4 worldToLocal() const;
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 transformDirection(const glm::vec3& local) const;

    Transform* parent() const { return parent_; }
    // keepWorld: the object stays where it is in the world; otherwise its local
    // values are kept and it moves with the new parent.
    void setParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& children() const { return children_; }
    // Room for n children, for a copy that knows how many it will give this one.
    void reserveChildren(size_t n) { children_.reserve(n); }
    // Forgets the parent and the children at once, telling no one: only for a scene throwing
    // all its objects away, so that each can go without unlinking itself from the others.
    void forgetLinks() {
        parent_ = nullptr;
        children_.clear();
    }
    Transform& root();
    // A descendant by a path of child names separated by '/'.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& ancestor) const;

  private:
    GameObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // The world rotation, kept between changes: physics, animation and game code ask for it
    // many times a frame, each time through the whole parent chain. It is worked out the same
    // way (parent's rotation times the local one), so it is the same to the last bit. A stale
    // transform's descendants are all stale too. A root keeps no copy (its flag stays false):
    // one only begins to count when setParent gives the transform a parent, and marks it.
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool worldRotationStale_ = false;
    void markRotationStale();
    // The world position, kept the same way: worked out through the parent chain as before,
    // once per change of this transform or one above it. Working it out first brings the
    // parent's copy up to date, so a transform with a fresh copy never has a stale parent.
    mutable glm::vec3 worldPosition_{0.0f};
    mutable bool worldPositionStale_ = false;
    void markPositionStale();
};

}  // namespace sb
