/*
 * Checks the plan rasteriserCores makes from two plain lists, thread names and usable core
 * numbers, so the rows need no running driver or real threads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/RasteriserThreads.h"

namespace sb::render {
namespace {

// The process's threads as the system lists them (in no particular order): the game's own,
// the sound's, and the driver's workers.
TEST(RasteriserThreads, EachWorkerKeepsACoreOfItsOwnInTheOrderOfItsNumber) {
    const struct {
        const char* what;
        std::vector<std::string> names;
        std::vector<int> cores;
        // One entry per name, in the order of names: the core given to that thread, or -1 where it
        // gets none. In the first row llvmpipe-1 is listed ahead of llvmpipe-0, yet number 0 takes
        // core 0 and number 1 takes core 1, which gives {-1, 1, -1, 0}.
        std::vector<int> placed;
    } cases[] = {
        {"two workers on cores 0 and 1",
         {"stagebreak", "llvmpipe-1", "SDLAudioP2", "llvmpipe-0"},
         {0, 1},
         {-1, 1, -1, 0}},
        {"the cores the process may use, not the first ones",
         {"llvmpipe-0", "llvmpipe-1", "llvmpipe-2"},
         {4, 7, 9, 11},
         {4, 7, 9}},
        {"ten sorts after nine by number", {"llvmpipe-10", "llvmpipe-9"}, {2, 3}, {3, 2}},
        {"more workers than cores share them as the scheduler likes",
         {"llvmpipe-0", "llvmpipe-1", "llvmpipe-2"},
         {0, 1},
         {-1, -1, -1}},
        {"one worker needs no place", {"stagebreak", "llvmpipe-0"}, {0, 1}, {-1, -1}},
        {"names that only look like a worker's",
         {"llvmpipe-", "llvmpipe-x", "llvmpipe-0a", "xllvmpipe-0", "llvmpipe-99999999999"},
         {0, 1, 2, 3, 4},
         {-1, -1, -1, -1, -1}},
        {"no threads", {}, {0, 1}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(rasteriserCores(c.names, c.cores), c.placed) << c.what;
}

}  // namespace
}  // namespace sb::render
