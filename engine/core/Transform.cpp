/*
 * Keeps a tree of transforms in which the local values are the source, and world position and
 * rotation are worked out from them on demand and cached below the root. Setters convert world
 * values to local ones through the parent, then mark this transform and its descendants stale; the
 * next read refreshes the copies up the chain. Changing a local value without marking afterwards
 * would leave readers with old copies.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/math/VectorMath.h"

namespace sb {

glm::vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    if (worldPositionStale_) {
        // If the parent stayed stale while this copy became fresh, a later change higher up would
        // stop marking at the parent and never reach this copy. transformPoint does not refresh
        // it, as it reads only local values.
        parent_->position();  // keeps the rule: no fresh copy under a stale parent
        worldPosition_ = parent_->transformPoint(localPosition_);
        worldPositionStale_ = false;
    }
    return worldPosition_;
}

glm::quat Transform::rotation() const {
    if (!parent_) return localRotation_;
    if (worldRotationStale_) {
        worldRotation_ = parent_->rotation() * localRotation_;
        worldRotationStale_ = false;
    }
    return worldRotation_;
}

void Transform::markRotationStale() {
    if (parent_) {
        if (worldRotationStale_) return;  // and so is everything below
        worldRotationStale_ = true;
    } else {
        worldRotationStale_ = false;
    }
    for (Transform* child : children_) child->markRotationStale();
}

void Transform::markPositionStale() {
    if (parent_) {
        if (worldPositionStale_) return;  // and so is everything below
        worldPositionStale_ = true;
    } else {
        worldPositionStale_ = false;
    }
    for (Transform* child : children_) child->markPositionStale();
}

// Multiplies axis by axis and ignores rotation, so under a turned parent with uneven scale it only
// approximates the real stretch.
glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const glm::vec3& world) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
    markPositionStale();
}

void Transform::setRotation(const glm::quat& world) {
    localRotation_ =
        parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : glm::normalize(world);
    markRotationStale();
    // The children's world positions swing round with this rotation, so they go stale too.
    markPositionStale();
}

glm::vec3 Transform::eulerAngles() const {
    return math::toEuler(rotation());
}

void Transform::setEulerAngles(const glm::vec3& degrees) {
    setRotation(math::fromEuler(degrees));
}

glm::vec3 Transform::forward() const {
    return rotation() * math::kForward;
}
glm::vec3 Transform::right() const {
    return rotation() * math::kRight;
}
glm::vec3 Transform::up() const {
    return rotation() * math::kUp;
}

void Transform::translate(const glm::vec3& v, Space space) {
    glm::vec3 world = space == Space::Self ? rotation() * v : v;
    setPosition(position() + world);
}

void Transform::rotate(const glm::vec3& axis, float degrees, Space space) {
    glm::quat turn = math::angleAxis(degrees, axis);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        setLocalRotation(glm::normalize(localRotation_ * turn));
    else
        setRotation(turn * rotation());
}

void Transform::lookAt(const glm::vec3& worldPoint) {
    glm::vec3 dir = worldPoint - position();
    // The negated test also returns on a NaN direction, not just a zero one.
    if (!(glm::dot(dir, dir) > 0.0f)) return;
    if (parent_) {
        setRotation(math::lookRotation(dir));
        return;
    }
    // setRotation's own steps for a root, with the rotation worked out in place.
    localRotation_ = glm::normalize(math::lookRotation(dir));
    markRotationStale();
    markPositionStale();
}

glm::mat4 Transform::localToWorld() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorld() * local : local;
}

glm::mat4 Transform::worldToLocal() const {
    return glm::inverse(localToWorld());
}

// Scales, rotates, offsets, then repeats in the parent: with scale 2, offset (1, 0, 0) and no
// rotation or parent, (3, 0, 0) becomes (7, 0, 0).
glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    glm::vec3 p = localRotation_ * (localScale_ * local) + localPosition_;
    return parent_ ? parent_->transformPoint(p) : p;
}

// Undoes transformPoint from the outermost parent inward: for the same transform, x = 7 gives (7 -
// 1) / 2 = 3. An axis with zero scale yields 0 instead of a division by zero.
glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    glm::vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    glm::vec3 unrotated = glm::inverse(localRotation_) * (p - localPosition_);
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

glm::vec3 Transform::transformDirection(const glm::vec3& local) const {
    return rotation() * local;
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    // A descendant as parent would close a loop, and walks up the chain would never end.
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
    // World values must be read while the old parent is still linked.
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    markRotationStale();
    markPositionStale();
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
        glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // World scale 6 under a parent scale of 2 becomes 3; where the parent's scale is 0, the
        // world number is kept as it is.
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                       ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                       ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
        markPositionStale();
    }
    owner_.onParentChanged();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// Each part picks the first child of that name, so "../Door" looks among the parent's children.
// Empty parts and "." are skipped, and an empty path gives this transform; an unmatched name or
// ".." at a root gives null.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!at->parent_) return nullptr;
            at = at->parent_;
            continue;
        }
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(at);
}

// Starts at the parent, so a transform does not count as its own child.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = parent_; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

}  // namespace sb
