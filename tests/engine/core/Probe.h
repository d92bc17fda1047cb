#pragma once
// Small components the core tests drive: one records every callback it gets,
// one carries a field of each kind.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace sbtest {

// Shared across probes so tests can check the order of calls between objects.
inline std::vector<std::string>& callLog() {
    static std::vector<std::string> log;
    return log;
}

class Probe : public sb::Component {
    SB_COMPONENT(Probe)
  public:
    std::string label = "probe";
    int fired = 0;
    int contacts = 0;
    std::string lastTag;
    sb::Ref<sb::GameObject> destroyOnUpdate;
    sb::TemplateRef spawnOnUpdate;
    bool spawnOnce = true;
    bool destroySelfOnContact = false;

    void record(const std::string& what) { callLog().push_back(label + ":" + what); }
    void onCreate() override { record("create"); }
    void onEnable() override { record("enable"); }
    void onDisable() override { record("disable"); }
    void onStart() override { record("start"); }
    // The clock says which it is: a physics step, or the frame around it.
    void onPhysicsStep() override {
        record(engine().time().inPhysicsStep ? "physics" : "physics, clock not in a step");
    }
    void onContact(const sb::Contact& c) override {
        ++contacts;
        lastTag = std::string(c.otherTag);
        record("contact " + lastTag);
        if (destroySelfOnContact) destroy(gameObject());
    }
    void onUpdate() override {
        record(engine().time().inPhysicsStep ? "update, clock in a step" : "update");
        if (auto* o = destroyOnUpdate.get()) {
            destroy(*o);
            record(std::string("after destroy, target still here: ") +
                   (destroyOnUpdate.get() ? "yes" : "no"));
            destroyOnUpdate.reset();
        }
        if (spawnOnUpdate && spawnOnce) {
            spawnOnce = false;
            spawn(spawnOnUpdate, {0, 0, 0}, {1, 0, 0, 0});
        }
    }
    void onLateUpdate() override { record("late"); }
    void onDestroy() override { record("destroy"); }

    void Fire() {
        ++fired;
        record("Fire");
    }
    void Tick() { record("Tick"); }
};

class Carrier : public sb::Component {
    SB_COMPONENT(Carrier)
  public:
    float speed = 1.5f;
    int count = 0;
    bool flag = false;
    std::string words;
    glm::vec3 offset{0.0f};
    float weight = 1.0f;     // limited: 0 or more
    glm::vec3 extent{1.0f};  // limited: each item more than 0
    int slots = 1;           // limited: 0 to 100
    sb::Color tint{1.0f};
    sb::Ref<sb::GameObject> target;
    sb::Ref<Probe> probe;
    sb::TemplateRef bullet;
    float twice() const { return speed * 2.0f; }
};

inline sb::TypeRegistry& testTypes() {
    static sb::TypeRegistry types = [] {
        sb::TypeRegistry t;
        t.add<Probe>();
        t.add<Carrier>();
        return t;
    }();
    return types;
}

}  // namespace sbtest
