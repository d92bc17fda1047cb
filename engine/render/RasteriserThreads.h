#pragma once

#include <string>
#include <vector>

namespace sb::render {

inline constexpr int kWorkerNiceness = 5;  // nice levels below the process's own

// A software rasteriser (llvmpipe) fills the frame on worker threads of its own, which the
// system's scheduler places. With as many workers as cores it often left two workers queued
// on one core while the other core sat idle: on two cores the slowest frames of the largest
// wave spent 10 to 20 ms of their workers' time waiting for a core, against 3 ms in a typical
// frame. Each worker therefore keeps a core of its own when there are enough to go round, and
// runs a little below the thread that draws: that thread transforms and bins each part of the
// frame before the workers can fill it, so while it works it is what the frame waits for.

// For each thread name, the core that thread keeps, or -1 to leave it where the scheduler
// puts it. Workers are the threads named like "llvmpipe-3", taken in the order of their
// number; they get the allowed cores in turn, and none is placed when they outnumber them.
std::vector<int> rasteriserCores(const std::vector<std::string>& threadNames,
                                 const std::vector<int>& allowedCores);

// Places this process's rasteriser workers as above and lowers their priority by
// kWorkerNiceness. Returns how many were placed (0 where the system gives no such control,
// as in the browser).
int placeRasteriserThreads();

}  // namespace sb::render
