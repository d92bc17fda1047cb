#pragma once
// The scene's running routines, in the order they were started.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace sb {

class Component;

class RoutineRunner {
  public:
    ~RoutineRunner();
    // Runs the first step at once.
    void start(Component& owner, uint32_t name, Routine routine, double now, uint64_t frame);
    void stop(const Component& owner, uint32_t name);
    void stopAll(const Component& owner);
    // Resumes every routine whose wait is over. Routines started during this run
    // wait for the next one.
    void run(double now, uint64_t frame);
    size_t count() const;
    void clear();

  private:
    struct Entry {
        Component* owner;
        uint32_t name;
        Routine routine;
        double resumeAt = 0.0;
        uint64_t resumeFrame = 0;
        bool waitsForTime = false;
        bool dead = false;
        bool running = false;
    };
    void step(Entry& e, double now, uint64_t frame);
    void kill(Entry& e);

    std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace sb
