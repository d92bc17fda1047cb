#pragma once
// Where a frame's time goes, phase by phase, for profiling benches. The engine fills one
// only when it is given one (Engine::setProfile); otherwise each phase costs one test of a
// null pointer.
#include <array>
#include <chrono>
#include <cstddef>

namespace sb {

enum class FramePhase : std::size_t {
    FrameInput,         // the frame-input hook (an autopilot, a replay)
    Starts,             // onStart and the input services
    PhysicsComponents,  // the components' onPhysicsStep
    PhysicsWorld,       // the services' physics step: bodies, the world, contact delivery
    Update,             // onUpdate
    Calls,              // routines and delayed calls
    LateUpdate,         // onLateUpdate
    LateServices,       // the modules' late work: animation, fades, particles
    Removals,           // objects going at the end of the frame
    SceneLoad,          // a scene change
    Count
};

inline constexpr std::array<const char*, static_cast<std::size_t>(FramePhase::Count)>
    kFramePhaseNames = {
        "frame input",        "starts",      "physics components", "physics world", "update",
        "routines and calls", "late update", "late services",      "removals",      "scene load"};

struct FrameProfile {
    std::array<double, static_cast<std::size_t>(FramePhase::Count)> seconds{};
    long long frames = 0;
    long long physicsSteps = 0;

    double& operator[](FramePhase phase) { return seconds[static_cast<std::size_t>(phase)]; }
};

// Adds the time from its making to its end to one phase of a profile, if there is one.
class FrameProfileScope {
  public:
    FrameProfileScope(FrameProfile* profile, FramePhase phase) : profile_(profile), phase_(phase) {
        if (profile_) start_ = std::chrono::steady_clock::now();
    }
    ~FrameProfileScope() {
        if (!profile_) return;
        (*profile_)[phase_] +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    FrameProfileScope(const FrameProfileScope&) = delete;
    FrameProfileScope& operator=(const FrameProfileScope&) = delete;

  private:
    FrameProfile* profile_;
    FramePhase phase_;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace sb
