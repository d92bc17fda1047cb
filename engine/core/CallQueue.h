#pragma once
// A component's pending requests of one operation name, kept by the scheduler.
#include <cstdint>
#include <vector>

namespace sb {

struct PendingRequest {
    double due;     // game time, seconds
    uint64_t seq;   // request order, for requests due at the same time
    double period;  // seconds between repeats; 0 for a single call
};

struct CallQueue {
    uint32_t name = 0;                     // interned operation name
    int operation = -1;                    // index in the component's type
    std::vector<PendingRequest> requests;  // a min-heap by (due, seq)
};

}  // namespace sb
