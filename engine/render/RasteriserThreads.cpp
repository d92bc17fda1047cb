#include "engine/render/RasteriserThreads.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#endif

namespace sb::render {
namespace {

constexpr const char* kWorkerPrefix = "llvmpipe-";

// The worker's number, or -1 for a thread that is not a rasteriser worker.
int workerNumber(const std::string& name) {
    const std::string prefix = kWorkerPrefix;
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
    int number = 0;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9' || number > 100000) return -1;
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

}  // namespace

std::vector<int> rasteriserCores(const std::vector<std::string>& threadNames,
                                 const std::vector<int>& allowedCores) {
    std::vector<int> cores(threadNames.size(), -1);
    std::vector<size_t> workers;
    for (size_t i = 0; i < threadNames.size(); ++i)
        if (workerNumber(threadNames[i]) >= 0) workers.push_back(i);
    // One worker alone needs no place of its own; more workers than cores would have to share.
    if (workers.size() < 2 || workers.size() > allowedCores.size()) return cores;
    std::stable_sort(workers.begin(), workers.end(), [&](size_t a, size_t b) {
        return workerNumber(threadNames[a]) < workerNumber(threadNames[b]);
    });
    for (size_t k = 0; k < workers.size(); ++k) cores[workers[k]] = allowedCores[k];
    return cores;
}

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

int placeRasteriserThreads() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return 0;
    std::vector<int> cores;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &allowed)) cores.push_back(c);

    std::vector<std::string> names;
    std::vector<int> ids;
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/proc/self/task", ec), end; !ec && it != end;
         it.increment(ec)) {
        std::ifstream comm(it->path() / "comm");
        std::string name;
        if (!std::getline(comm, name)) continue;
        names.push_back(name);
        ids.push_back(std::atoi(it->path().filename().c_str()));
    }
    // Below this thread's own priority, however often the renderer is made again.
    errno = 0;
    const int own = getpriority(PRIO_PROCESS, 0);
    const bool knowOwn = errno == 0;
    const std::vector<int> placed = rasteriserCores(names, cores);
    int count = 0;
    for (size_t i = 0; i < placed.size(); ++i) {
        if (placed[i] < 0 || ids[i] <= 0) continue;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(placed[i], &one);
        if (sched_setaffinity(ids[i], sizeof one, &one) != 0) continue;
        ++count;
        // A thread's nice value is its own on Linux; raising it needs no privilege.
        if (knowOwn)
            (void)setpriority(PRIO_PROCESS, static_cast<id_t>(ids[i]), own + kWorkerNiceness);
    }
    return count;
}

#else

int placeRasteriserThreads() {
    return 0;
}

#endif

}  // namespace sb::render
