#pragma once
// A component's handle on its pending calls of one operation name. The calls themselves are
// kept by the scheduler, in order of due time; this names the scheduler's record of the
// queue (its operation, how many calls are pending, and the epoch a cancel moves on).
#include <cstdint>

namespace sb {

struct CallQueue {
    uint32_t name = 0;  // interned operation name
    uint32_t id = 0;    // the scheduler's record of this queue
};

}  // namespace sb
