#pragma once

#include <vector>

namespace sb {

// The processor time of this process's other threads (a software rasteriser's workers, the
// sound), and how long they waited for a core while ready to run: what the render benchmark
// reads each frame to tell a slow frame's own work from time lost to the scheduler. Read
// from the system's per-thread counters where it has them (Linux); elsewhere both stay 0.
class ThreadTimes {
  public:
    ThreadTimes();  // finds the threads running now, apart from the calling one
    ~ThreadTimes();
    ThreadTimes(const ThreadTimes&) = delete;
    ThreadTimes& operator=(const ThreadTimes&) = delete;

    // Milliseconds in all since the start, summed over the threads.
    void read(double& runMs, double& waitMs) const;

  private:
    std::vector<int> files_;
};

}  // namespace sb
