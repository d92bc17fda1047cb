/*
 * Opens one counter file per other thread at construction and sums them afresh on every read.
 * Threads started later are not counted, and the sums are running totals, so one frame's share is
 * the difference between two reads. Outside Linux nothing is opened.
 */
#include "app/ThreadTimes.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#endif

namespace sb {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

ThreadTimes::ThreadTimes() {
    const std::string self = std::to_string(static_cast<long>(syscall(SYS_gettid)));
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/proc/self/task", ec), end; !ec && it != end;
         it.increment(ec)) {
        // Entries are named by thread id, so the calling thread is recognised by comparing text.
        if (it->path().filename() == self) continue;
        const int fd = open((it->path() / "schedstat").c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) files_.push_back(fd);
    }
}

ThreadTimes::~ThreadTimes() {
    for (const int fd : files_) close(fd);
}

// schedstat holds three numbers: nanoseconds run, nanoseconds waited on a run queue, and
// time slices.
void ThreadTimes::read(double& runMs, double& waitMs) const {
    runMs = waitMs = 0.0;
    for (const int fd : files_) {
        char text[96];
        // Reading at offset 0 fetches the current figures each time without reopening or seeking.
        const ssize_t n = pread(fd, text, sizeof text - 1, 0);
        if (n <= 0) continue;
        text[n] = '\0';
        char* end = nullptr;
        const double run = std::strtod(text, &end);
        const double wait = std::strtod(end, nullptr);
        // Nanoseconds to milliseconds: 2500000 adds 2.5.
        runMs += run * 1e-6;
        waitMs += wait * 1e-6;
    }
}

#else

ThreadTimes::ThreadTimes() = default;
ThreadTimes::~ThreadTimes() = default;

void ThreadTimes::read(double& runMs, double& waitMs) const {
    runMs = waitMs = 0.0;
}

#endif

}  // namespace sb
