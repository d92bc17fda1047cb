#pragma once
// A headless engine with the physics module and a component that records the contacts its
// object receives; the component tests build their scenes on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsService.h"
#include "engine/physics/Rigidbody.h"

namespace sbtest {

class ContactRecorder : public sb::Component {
    SB_COMPONENT(ContactRecorder)
  public:
    std::vector<std::string> tags;    // other collider's tag, one per contact
    std::vector<std::string> others;  // other object's name
    bool switchOffOnContact = false;  // switches its own object off in the handler

    void onContact(const sb::Contact& c) override {
        tags.emplace_back(c.otherTag);
        others.push_back(c.other ? c.other->name() : "");
        if (switchOffOnContact) gameObject().setActive(false);
    }
};

inline void ContactRecorder::describe(sb::TypeBuilder<ContactRecorder>&) {
}

inline sb::TypeRegistry& physicsTestTypes() {
    static sb::TypeRegistry types = [] {
        sb::TypeRegistry t;
        sb::registerPhysicsTypes(t);
        t.add<ContactRecorder>();
        return t;
    }();
    return types;
}

class PhysicsScene : public ::testing::Test {
  protected:
    static constexpr float kStep = 0.02f;  // seconds, one physics step per frame

    PhysicsScene() { sb::installPhysics(engine); }

    // The running scene: one loaded by the test, else an empty one made on first use.
    sb::Scene& scene() {
        if (!engine.scene()) engine.createEmptyScene("physics");
        return *engine.scene();
    }
    sb::PhysicsService& service() { return *scene().service<sb::PhysicsService>(); }

    void runSteps(int steps) {
        for (int i = 0; i < steps; ++i) engine.frame(kStep);
    }

    // A static 20 x 1 x 20 box whose top face is at y = 0.
    sb::GameObject& addFloor(const std::string& tag = "WALL") {
        sb::GameObject& o = scene().createObject("Floor");
        o.setTag(tag);
        o.transform().setPosition({0.0f, -0.5f, 0.0f});
        o.addComponent<sb::BoxCollider>().size = {20.0f, 1.0f, 20.0f};
        o.addComponent<ContactRecorder>();
        return o;
    }

    sb::GameObject& addBall(const std::string& name, glm::vec3 position, float radius = 0.5f,
                            float mass = 1.0f, bool gravity = true,
                            const std::string& tag = "BULLET") {
        sb::GameObject& o = scene().createObject(name);
        o.setTag(tag);
        o.transform().setPosition(position);
        auto& rb = o.addComponent<sb::Rigidbody>();
        rb.mass = mass;
        rb.useGravity = gravity;
        o.addComponent<sb::SphereCollider>().radius = radius;
        o.addComponent<ContactRecorder>();
        return o;
    }

    static ContactRecorder& recorder(sb::GameObject& o) {
        return *o.getComponent<ContactRecorder>();
    }
    static sb::Rigidbody& body(sb::GameObject& o) { return *o.getComponent<sb::Rigidbody>(); }

    sb::Engine engine{physicsTestTypes()};
};

}  // namespace sbtest
