#pragma once
// Watches the waves of a game: a wave is the ground enemies that appear together (a
// stage box's when it breaks, or one of the boss's minion waves). Thirty seconds after
// a wave appears it tells how much of it has woken (or died) by then: a wave that stands
// idle while the player waits is a wave that does not play.
#include <cstddef>
#include <vector>

#include "engine/core/Handle.h"

namespace sb {
class Engine;
class GameObject;
}  // namespace sb

namespace bench {

class WaveWatch {
  public:
    struct Wave {
        int stage = 0;       // the STAGE counter when it appeared (5: the boss fight)
        double start = 0.0;  // game seconds
        int size = 0;
        int awakeBy30 = 0;    // of them, woken or dead within 30 s
        bool judged = false;  // 30 s have passed
        int killed = 0;       // dead by the end of the watch
    };

    // Call once per frame, after the engine's frame.
    void observe(const sb::Engine& engine);
    const std::vector<Wave>& waves() const { return waves_; }

    // A wave counts as fought when at least half of it woke or died within 30 s.
    static bool fought(const Wave& w) { return w.judged && 2 * w.awakeBy30 >= w.size; }

  private:
    struct Member {
        sb::Ref<sb::GameObject> object;
        const sb::GameObject* seen = nullptr;  // compared, never followed
        std::size_t wave = 0;
        bool woke = false;
        bool dead = false;
    };
    double clock_ = 0.0;
    std::vector<Member> members_;
    std::vector<Wave> waves_;
    sb::Ref<sb::GameObject> game_;  // this game's "Tavi": a new one means a new game
};

}  // namespace bench
