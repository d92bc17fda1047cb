#include "engine/physics/PhysicsService.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletPhysics.h"

namespace sb {
namespace {

bool isLive(const Component& c) {
    const Component::Internal& in = const_cast<Component&>(c).internal();
    return in.created && !in.destroyed;
}

std::uint64_t packUserData(std::uint32_t slot, std::uint32_t generation) {
    return (static_cast<std::uint64_t>(generation) << 32) | slot;
}

}  // namespace

PhysicsService::PhysicsService(Scene& scene)
    : scene_(scene), world_(physics::createBulletPhysicsWorld()) {
}

PhysicsService::~PhysicsService() = default;

std::uint32_t PhysicsService::entryFor(GameObject& object) {
    auto it = entryOfObject_.find(&object);
    if (it != entryOfObject_.end()) return it->second;
    std::uint32_t slot = 0;
    if (!freeEntries_.empty()) {
        slot = freeEntries_.back();
        freeEntries_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    Entry& entry = entries_[slot];
    entry.object = &object;
    entry.ref.reset(&object);
    entryOfObject_.emplace(&object, slot);
    return slot;
}

void PhysicsService::markChanged(GameObject& object) {
    const std::uint32_t slot = entryFor(object);
    Entry& entry = entries_[slot];
    if (entry.changed) return;
    entry.changed = true;
    changed_.push_back(slot);
}

physics::BodyId PhysicsService::bodyOf(GameObject& object) {
    auto it = entryOfObject_.find(&object);
    if (it == entryOfObject_.end()) return {};
    Entry& entry = entries_[it->second];
    if (entry.changed) apply(it->second);
    return entry.body;
}

int PhysicsService::colliderIndex(const Collider& collider) {
    auto it = entryOfObject_.find(&collider.gameObject());
    if (it == entryOfObject_.end()) return -1;
    if (entries_[it->second].changed) apply(it->second);
    const Entry& entry = entries_[it->second];
    for (std::size_t i = 0; i < entry.colliders.size(); ++i) {
        if (entry.colliders[i] == &collider) return static_cast<int>(i);
    }
    return -1;
}

void PhysicsService::forget(GameObject& object) {
    auto it = entryOfObject_.find(&object);
    if (it == entryOfObject_.end()) return;
    const std::uint32_t slot = it->second;
    entryOfObject_.erase(it);
    Entry& entry = entries_[slot];
    dropBody(entry);
    const std::uint32_t generation = entry.generation + 1;
    entry = Entry{};
    entry.generation = generation == 0 ? 1 : generation;
    freeEntries_.push_back(slot);
    // A slot still listed in changed_ is skipped: its object is null.
}

void PhysicsService::onObjectRemoved(GameObject& object) {
    forget(object);
}

void PhysicsService::dropBody(Entry& entry) {
    if (!entry.body.isNull()) world_->removeBody(entry.body);
    entry.body = {};
    entry.enabled = false;
}

void PhysicsService::applyChanges() {
    // apply() may not add to the list, but index-walk in case a later change lands meanwhile.
    for (std::size_t i = 0; i < changed_.size(); ++i) {
        const std::uint32_t slot = changed_[i];
        if (entries_[slot].object && entries_[slot].changed) apply(slot);
    }
    changed_.clear();
}

// Works out what the object's physics components ask for now and brings the body in line:
// made, rebuilt when its rigidbody or collider set changed, or just switched on or off.
void PhysicsService::apply(std::uint32_t slot) {
    Entry& entry = entries_[slot];
    entry.changed = false;
    GameObject& object = *entry.object;

    Rigidbody* rigidbody = nullptr;
    std::vector<Collider*> colliders;
    for (const auto& component : object.components()) {
        if (!isLive(*component)) continue;
        if (!rigidbody && &component->type() == &Rigidbody::staticType()) {
            rigidbody = static_cast<Rigidbody*>(component.get());
        } else if (auto* collider = dynamic_cast<Collider*>(component.get())) {
            if (collider->enabled()) colliders.push_back(collider);
        }
    }
    const bool wantBody = rigidbody || !colliders.empty();
    const bool wantEnabled = wantBody && object.activeInHierarchy() && !object.isBeingRemoved() &&
                             (!rigidbody || rigidbody->enabled());

    if (!wantBody) {
        dropBody(entry);
        entry.rigidbody = nullptr;
        entry.colliders.clear();
        return;
    }
    const bool sameParts =
        !entry.body.isNull() && rigidbody == entry.rigidbody && colliders == entry.colliders;
    if (!sameParts) {
        // A body is only made for an object that is in the world; one switched off before it
        // ever entered waits for its first switch-on.
        if (entry.body.isNull() && !wantEnabled) {
            entry.rigidbody = rigidbody;
            entry.colliders = std::move(colliders);
            return;
        }
        const glm::vec3 velocity =
            entry.body.isNull() ? glm::vec3(0.0f) : world_->linearVelocity(entry.body);
        dropBody(entry);
        entry.rigidbody = rigidbody;
        entry.colliders = std::move(colliders);
        buildBody(entry);
        if (entry.body.isNull()) return;
        world_->setLinearVelocity(entry.body, velocity);
    }
    if (entry.enabled != wantEnabled) {
        if (wantEnabled) {
            // Back where the transform now is, not where the body was switched off.
            const Transform& t = object.transform();
            entry.lastPosition = t.position();
            entry.lastRotation = t.rotation();
            world_->setTransform(entry.body, entry.lastPosition, entry.lastRotation);
        }
        world_->setBodyEnabled(entry.body, wantEnabled);
        entry.enabled = wantEnabled;
    }
}

void PhysicsService::buildBody(Entry& entry) {
    GameObject& object = *entry.object;
    const Transform& t = object.transform();
    physics::BodyDesc desc;
    desc.name = object.name();
    desc.position = t.position();
    desc.rotation = t.rotation();
    desc.scale = t.lossyScale();
    desc.userData =
        packUserData(static_cast<std::uint32_t>(&entry - entries_.data()), entry.generation);
    if (const Rigidbody* rb = entry.rigidbody) {
        desc.mass = rb->mass;
        desc.isKinematic = rb->isKinematic;
        desc.useGravity = rb->useGravity;
        desc.drag = rb->drag;
        desc.angularDrag = rb->angularDrag;
        desc.freezeRotationX = rb->freezeRotationX;
        desc.freezeRotationY = rb->freezeRotationY;
        desc.freezeRotationZ = rb->freezeRotationZ;
        desc.freezePositionX = rb->freezePositionX;
        desc.freezePositionY = rb->freezePositionY;
        desc.freezePositionZ = rb->freezePositionZ;
        desc.friction = rb->friction;
        desc.restitution = rb->bounciness;
        desc.neverSleep = rb->neverSleep;
        desc.maxSpeed = rb->maxSpeed;
    } else {
        desc.mass = 0.0f;
        desc.friction = 0.5f;
    }
    desc.colliders.reserve(entry.colliders.size());
    for (const Collider* c : entry.colliders) {
        physics::ColliderDesc cd = c->shapeDesc();
        cd.isTrigger = c->isTrigger();
        desc.colliders.push_back(cd);
    }
    // A Rigidbody without colliders (a hair bone) falls and hangs from joints and meets nothing.
    entry.body = world_->addBody(desc);
    if (entry.body.isNull()) {
        scene_.engine().log().error("physics: body of '" + object.name() +
                                    "' refused: " + world_->lastError());
        return;
    }
    entry.enabled = true;
    entry.dynamic = entry.rigidbody && !desc.isKinematic && desc.mass > 0.0f;
    entry.kinematic = entry.rigidbody && desc.isKinematic;
    entry.useGravity = desc.useGravity;
    entry.rotationFrozen = desc.freezeRotationX && desc.freezeRotationY && desc.freezeRotationZ;
    entry.lastPosition = desc.position;
    entry.lastRotation = desc.rotation;
}

void PhysicsService::pushPoses() {
    for (Entry& entry : entries_) {
        if (!entry.enabled) continue;
        bool switched = false;
        if (const Rigidbody* rb = entry.rigidbody) {
            // Game code writes these fields directly, as it does any public field.
            if (rb->isKinematic != entry.kinematic) {
                world_->setKinematic(entry.body, rb->isKinematic);
                entry.kinematic = rb->isKinematic;
                entry.dynamic = !rb->isKinematic && rb->mass > 0.0f;
                switched = true;
            }
            if (rb->useGravity != entry.useGravity) {
                world_->setUseGravity(entry.body, rb->useGravity);
                entry.useGravity = rb->useGravity;
            }
        }
        const Transform& t = entry.object->transform();
        const glm::vec3 position = t.position();
        const glm::quat rotation = t.rotation();
        // A kinematic body already told its pose keeps travelling to it: the world holds the
        // pose it was last given until it is given another.
        if (switched || position != entry.lastPosition || rotation != entry.lastRotation) {
            world_->setTransform(entry.body, position, rotation);
            entry.lastPosition = position;
            entry.lastRotation = rotation;
        }
    }
}

void PhysicsService::pullPoses() {
    // Only what the step moved is written back, in the order of the entries, so that a parent
    // is placed before the bodies under it.
    const std::span<const physics::PhysicsWorld::MovedBody> moved = world_->movedBodies();
    ++steps_;
    for (std::size_t i = 0; i < moved.size(); ++i) {
        if (Entry* entry = entryOfUserData(moved[i].userData)) {
            entry->movedAt = steps_;
            entry->movedIndex = static_cast<std::uint32_t>(i);
        }
    }
    for (Entry& entry : entries_) {
        if (entry.movedAt != steps_ || !entry.enabled || !entry.dynamic) continue;
        const physics::PhysicsWorld::MovedBody& pose = moved[entry.movedIndex];
        Transform& t = entry.object->transform();
        t.setPosition(pose.position);
        // A body with every rotation locked keeps the rotation code gave it.
        if (!entry.rotationFrozen) t.setRotation(pose.rotation);
        // What the transform holds after the write, so rounding through a parent does not
        // look like a move by code next step.
        if (t.parent()) {
            entry.lastPosition = t.position();
            entry.lastRotation = t.rotation();
        } else {
            entry.lastPosition = t.localPosition();
            entry.lastRotation = t.localRotation();
        }
    }
}

PhysicsService::Entry* PhysicsService::entryOfUserData(std::uint64_t userData) {
    const auto slot = static_cast<std::uint32_t>(userData & 0xFFFFFFFFu);
    const auto generation = static_cast<std::uint32_t>(userData >> 32);
    if (slot >= entries_.size()) return nullptr;
    Entry& entry = entries_[slot];
    return entry.object && entry.generation == generation ? &entry : nullptr;
}

void PhysicsService::deliverContacts() {
    // Copied: a handler may add or remove bodies, which the world's list does not survive.
    const std::span<const physics::ContactEvent> events = world_->contactStarts();
    if (events.empty()) return;
    const std::vector<physics::ContactEvent> pending(events.begin(), events.end());
    for (const physics::ContactEvent& event : pending) {
        const Entry* a = entryOfUserData(event.a.userData);
        const Entry* b = entryOfUserData(event.b.userData);
        if (!a || !b) continue;
        const Ref<GameObject> refA = a->ref;
        const Ref<GameObject> refB = b->ref;
        GameObject* objectA = refA.get();
        GameObject* objectB = refB.get();
        if (!objectA || !objectB) continue;
        ++contactCount_;
        // The point is not reported by the world: the midpoint of the two bodies stands in.
        const glm::vec3 point =
            (world_->position(event.a.body) + world_->position(event.b.body)) * 0.5f;
        // A solid collider passing through a trigger is not told (a shot flies on through a
        // dying enemy); the trigger's own object is.
        const bool tellA = event.a.isTrigger || !event.b.isTrigger;
        const bool tellB = event.b.isTrigger || !event.a.isTrigger;
        if (tellA && objectA->activeInHierarchy()) {
            scene_.deliverContact(*objectA,
                                  Contact{objectB, objectB->tag(), event.b.colliderIndex, point});
        }
        objectA = refA.get();
        objectB = refB.get();
        if (tellB && objectA && objectB && objectB->activeInHierarchy()) {
            scene_.deliverContact(*objectB,
                                  Contact{objectA, objectA->tag(), event.a.colliderIndex, point});
        }
    }
}

void PhysicsService::onPhysicsStep(float dt) {
    applyChanges();
    pushPoses();
    world_->step(dt);
    pullPoses();
    deliverContacts();
}

}  // namespace sb
