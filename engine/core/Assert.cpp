/*
 * Reports a broken contract on stderr as file:line, message and condition, then aborts the process
 * without returning.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace sb::detail {

void assertFailed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: contract broken: %s (%s)\n", file, line, message, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace sb::detail
