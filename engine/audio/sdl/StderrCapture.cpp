/*
 * Points the process's stderr descriptor at a temporary file, so that output written past C's
 * stdio is caught as well, then restores the descriptor and reads the file back.
 */
#include "engine/audio/sdl/StderrCapture.h"

#include <cstdio>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#define SB_CAN_CAPTURE_STDERR 1
#endif

namespace sb::audio {

StderrCapture::StderrCapture() {
#ifdef SB_CAN_CAPTURE_STDERR
    std::FILE* file = std::tmpfile();
    if (!file) return;
    // Flush first, or text still buffered from before would end up in the capture.
    std::fflush(stderr);
    savedFd_ = dup(STDERR_FILENO);
    if (savedFd_ < 0 || dup2(fileno(file), STDERR_FILENO) < 0) {
        if (savedFd_ >= 0) close(savedFd_);
        savedFd_ = -1;
        std::fclose(file);
        return;
    }
    file_ = file;
#endif
}

StderrCapture::~StderrCapture() {
    (void)release();
}

std::string StderrCapture::release() {
    std::string text;
#ifdef SB_CAN_CAPTURE_STDERR
    // No file means that capturing never began or was already released, so the destructor's call
    // after an explicit release does nothing.
    if (!file_) return text;
    auto* file = static_cast<std::FILE*>(file_);
    std::fflush(stderr);
    dup2(savedFd_, STDERR_FILENO);
    close(savedFd_);
    savedFd_ = -1;
    std::rewind(file);
    char buffer[512];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
    std::fclose(file);
    file_ = nullptr;
#endif
    return text;
}

}  // namespace sb::audio
