/*
 * Steps the scene's swinging bones together. Bones register in an unordered list, which is sorted
 * parents first when it has changed. Each physics step then copies transforms and bone state into
 * links, makes joints where needed, runs the solver, and writes poses and velocities back. The
 * links are working copies: velocity, spin, force and joint live in the bones, so sorting again
 * loses no motion. The loops rely on a parent's entry coming before its children's.
 */
#include "engine/world/SwingBones.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/world/SwingBone.h"

namespace sb {
namespace {

int depthOf(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
    return depth;
}

bool isFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

swing::Pose poseOf(const Transform& t) {
    return swing::Pose{t.position(), t.rotation()};
}

// Moves the anchor on by kAnchorLead of its move since `before`, turn included.
void lead(swing::Pose& anchor, const swing::Pose& before) {
    const glm::vec3 moved = anchor.position - before.position;
    // Past the limit neither the move nor the turn is led on. Below it, with a lead of 1, an
    // object that went from x = 0 to 0.1 m gives an anchor at 0.2 m.
    if (glm::dot(moved, moved) > SwingBones::kTeleportDistance * SwingBones::kTeleportDistance)
        return;
    anchor.position += moved * SwingBones::kAnchorLead;
    // The turn since the last step in world axes, which is why it multiplies the rotation from the
    // left below.
    const glm::quat turned = anchor.rotation * glm::conjugate(before.rotation);
    anchor.rotation = glm::normalize(
        glm::slerp(glm::quat(1.0f, 0.0f, 0.0f, 0.0f), turned, SwingBones::kAnchorLead) *
        anchor.rotation);
}

}  // namespace

void SwingBones::add(SwingBone& bone) {
    // Adding a bone twice keeps one entry; a second would step it twice.
    if (std::find(bones_.begin(), bones_.end(), &bone) == bones_.end()) bones_.push_back(&bone);
    ordered_ = false;
}

void SwingBones::remove(SwingBone& bone) {
    const auto it = std::find(bones_.begin(), bones_.end(), &bone);
    if (it == bones_.end()) return;
    bones_.erase(it);
    ordered_ = false;
}

void SwingBones::order() {
    std::vector<std::pair<int, SwingBone*>> byDepth;
    byDepth.reserve(bones_.size());
    for (SwingBone* b : bones_) byDepth.emplace_back(depthOf(b->transform()), b);
    // A parent object is always less deep than its children, so sorting by depth puts it first.
    // Bones of equal depth keep their order in bones_.
    std::stable_sort(byDepth.begin(), byDepth.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    chain_.clear();
    std::unordered_map<const SwingBone*, int> index;
    for (const auto& entry : byDepth) {
        index.emplace(entry.second, static_cast<int>(chain_.size()));
        chain_.push_back(entry.second);
    }
    links_.assign(chain_.size(), swing::Link{});
    origins_.assign(chain_.size(), glm::vec3(0.0f));
    for (std::size_t i = 0; i < chain_.size(); ++i) {
        const Transform* up = chain_[i]->transform().parent();
        // Only the direct parent object is looked at. If it has no bone, or one that is not
        // registered here, the lookup fails and this bone becomes the top of a chain with parent
        // -1.
        const SwingBone* above = up ? up->gameObject().getComponent<SwingBone>() : nullptr;
        const auto it = above ? index.find(above) : index.end();
        links_[i].parent = it == index.end() ? -1 : it->second;
    }
    ordered_ = true;
}

void SwingBones::onPhysicsStep(float dt) {
    if (bones_.empty()) return;
    if (!ordered_) order();
    for (std::size_t i = 0; i < chain_.size(); ++i) {
        SwingBone& bone = *chain_[i];
        swing::Link& link = links_[i];
        const Transform& t = bone.transform();
        // Where the bone stands now: moved with its parent object since the last step.
        link.pose = poseOf(t);
        const SwingBone* above = nullptr;
        if (link.parent >= 0) {
            above = chain_[static_cast<std::size_t>(link.parent)];
        } else {
            link.anchor = t.parent() ? poseOf(*t.parent()) : swing::Pose{};
        }
        const swing::Pose anchorNow = link.anchor;
        if (!bone.joined_ || bone.jointParent_ != above) {
            // The parent link's pose was already refreshed earlier in this loop. For a top bone
            // the anchor is still the object's real pose, since the lead is applied only after the
            // joint is made; otherwise the rest pose would include the lead.
            const swing::Pose& parent =
                above ? links_[static_cast<std::size_t>(link.parent)].pose : link.anchor;
            bone.joint_ =
                swing::jointAtRest(link.pose, parent, t.transformPoint(bone.anchor),
                                   t.rotation() * bone.axis, bone.swingLimit, bone.twistLimit);
            bone.jointParent_ = above;
            bone.joined_ = true;
        }
        if (link.parent < 0) {
            if (bone.anchorSeen_) lead(link.anchor, bone.anchorBefore_);
            // Stores the real pose, not the led one, so the next step measures the object's own
            // movement.
            bone.anchorBefore_ = anchorNow;
            bone.anchorSeen_ = true;
        }
        // The whole chain shares the origin of its top bone, passed down from parent to child.
        origins_[i] =
            link.parent >= 0 ? origins_[static_cast<std::size_t>(link.parent)] : anchorNow.position;
        link.shape = bone.joint_;
        // The fields may change at any time (the console's set): read each step.
        link.shape.inverseMass = 1.0f / bone.mass;
        link.shape.inverseInertia = 1.0f / bone.inertia;
        link.shape.drag = bone.drag;
        link.shape.angularDrag = bone.angularDrag;
        link.shape.useGravity = bone.useGravity;
        link.velocity = bone.velocity_;
        link.spin = bone.spin_;
        link.force = bone.force_;
        // Cleared once copied, so a push acts in one step only.
        bone.force_ = glm::vec3(0.0f);
    }
    // Each chain is stepped about the place it hangs from: far from the world's origin a float
    // cannot hold the fractions of a millimetre a slow swing moves in a sub-step.
    for (std::size_t i = 0; i < links_.size(); ++i) {
        // Poses and anchor shift by the same amount, so the distances the joints work on do not
        // change. A bone at x = 1000.25 hanging from 1000 is solved at 0.25.
        links_[i].pose.position -= origins_[i];
        if (links_[i].parent < 0) links_[i].anchor.position -= origins_[i];
    }
    swing::step(links_, dt, kSubsteps);
    for (std::size_t i = 0; i < chain_.size(); ++i) {
        SwingBone& bone = *chain_[i];
        const swing::Link& link = links_[i];
        const glm::quat& q = link.pose.rotation;
        if (!isFinite(link.pose.position) || !isFinite(glm::vec3(q.x, q.y, q.z)) ||
            !std::isfinite(q.w) || !isFinite(link.velocity) || !isFinite(link.spin)) {
            // Nothing should get here; if something did, the bone stays where it was, at rest.
            bone.velocity_ = bone.spin_ = glm::vec3(0.0f);
            continue;
        }
        Transform& t = bone.transform();
        // Adds back the origin taken off before the step. Parents are written first, because
        // moving a parent carries its children along and would displace a child already placed.
        t.setPosition(link.pose.position + origins_[i]);
        t.setRotation(link.pose.rotation);
        bone.velocity_ = link.velocity;
        bone.spin_ = link.spin;
    }
}

}  // namespace sb
