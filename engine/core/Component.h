#pragma once
// The base of every behaviour attached to a scene object.
//
// The engine calls a component, in this order over its life:
//   onCreate     at once when the component is created: when its scene loads, when
//                it is spawned (inside the spawn call) or added at run time. All
//                references of the scene or copy are already resolved.
//   onEnable     right after onCreate if the object is active, and whenever the
//                component or object is switched on again; onDisable when switched off.
//   onStart      once, before the component's first physics step or frame update,
//                at the next start point of the frame (see Engine.h), also for one
//                spawned in the middle of a frame. A component that is switched off
//                starts when it is first found switched on at a start point.
//   onPhysicsStep  each fixed physics step (0.02 s), before the physics world steps.
//   onContact    when one of its object's colliders starts touching another.
//   onUpdate     each frame.
//   onLateUpdate each frame after updates, routines and delayed calls.
//   onDestroy    when the object is removed or the scene unloads.
// A switched-off component, or one on an inactive object, gets no updates,
// physics steps, contacts or pointer events.
#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "engine/core/CallQueue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Input.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeInfo.h"

namespace sb {

class Engine;
class Scene;
struct Time;

// A contact-start event: the other collider's object and tag. other may be null
// for an event raised from the console.
struct Contact {
    GameObject* other = nullptr;
    std::string_view otherTag;
    int otherCollider = -1;
    glm::vec3 point{0.0f};
};

// A pointer (finger) event on an interface element, in screen pixels (origin at
// the bottom left, y up).
struct PointerEvent {
    FingerId pointerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    // An up that ends the gesture without a lift (the window lost focus): controls go
    // straight to rest instead of easing there.
    bool canceled = false;
};

class Component : public Tracked {
  public:
    Component() = default;
    ~Component() override;

    virtual const TypeInfo& type() const = 0;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }
    Scene& scene() const;
    Engine& engine() const;
    const Time& time() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

    // --- engine callbacks ---
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onStart() {}
    virtual void onPhysicsStep() {}
    virtual void onContact(const Contact&) {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onDestroy() {}
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    // True for components that take pointer events (the event system asks).
    virtual bool handlesPointer() const { return false; }
    // Called once a scene file or template is built, every field set and every
    // object of the file in place: false with err (no file or object in it)
    // refuses the file, so references that only the built hierarchy can answer
    // are checked before anything runs.
    [[nodiscard]] virtual bool checkLoaded(std::string& err) const {
        (void)err;
        return true;
    }

    // --- services ---
    // Delayed call of an operation of this component by name, after seconds of
    // game time. Requests are independent: a new one neither replaces nor
    // postpones a pending one of the same name.
    void invoke(std::string_view operation, float delaySeconds);
    // First after delaySeconds, then every periodSeconds, until cancelled.
    void invokeRepeating(std::string_view operation, float delaySeconds, float periodSeconds);
    // Drops every pending request of that name for this component.
    void cancelInvoke(std::string_view operation);
    void cancelAllInvokes();
    bool isInvoking(std::string_view operation) const;

    // Timed routines, labelled by name. The first step runs at once.
    void startRoutine(std::string_view name, Routine routine);
    void stopRoutine(std::string_view name);
    void stopAllRoutines();

    // An active object of the running scene by name, or null.
    GameObject* find(std::string_view name) const;
    GameObject* spawn(const TemplateRef& tmpl, const glm::vec3& position,
                      const glm::quat& rotation);
    // Removes the object after the current step (or after delaySeconds).
    void destroy(GameObject& object, float delaySeconds = 0.0f);
    void logError(const std::string& message) const;

    // Engine bookkeeping, not for game code.
    struct Internal {
        bool started = false;
        bool created = false;
        bool destroyed = false;
        bool wasEnabledAndActive = false;
        std::vector<CallQueue> calls;  // pending requests, one queue per operation name
    };
    Internal& internal() { return internal_; }

  private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    Internal internal_;
};

}  // namespace sb
