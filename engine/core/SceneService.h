#pragma once
// A per-scene system of an engine module (physics world, event system,
// animation, particles), called by the scene at fixed points of the frame.
namespace sb {

class GameObject;
class Scene;

class SceneService {
  public:
    virtual ~SceneService() = default;
    // Start of the frame, after the frame's input was applied (routes pointers).
    virtual void onInput() {}
    // Once per physics step, after the components' onPhysicsStep: step the world
    // and deliver contacts.
    virtual void onPhysicsStep(float /*dt*/) {}
    // After the components' onLateUpdate (animation, fades, particles).
    virtual void onLateUpdate() {}
    // An object is about to be removed (its components already got onDestroy).
    virtual void onObjectRemoved(GameObject&) {}
};

}  // namespace sb
