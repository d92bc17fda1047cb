/*
 * Formats log lines and keeps the latest errors and warnings in a vector that turns into a ring at
 * kKept entries. add() fills it and take() empties it, while the running totals survive a take.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace sb {

const char* logTag(LogLevel level) {
    switch (level) {
        case LogLevel::Error:
            return "error";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Info:
            return "info";
    }
    return "error";
}

std::string taggedLine(LogLevel level, const std::string& message) {
    return std::string(logTag(level)) + ": " + message;
}

void printLogLine(LogLevel level, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", logTag(level), message.c_str());
}

void Log::add(LogLevel level, const std::string& message) {
    if (level == LogLevel::Error) ++total_;
    if (level == LogLevel::Warning) ++warnings_;
    if (echo_) printLogLine(level, message);
    if (level == LogLevel::Info) return;
    std::string line = taggedLine(level, message);
    if (pending_.size() < kKept) {
        pending_.push_back(std::move(line));
        return;
    }
    // The new line overwrites the oldest. After 1003 errors and warnings, oldest_ and dropped_ are
    // both 3.
    pending_[oldest_] = std::move(line);
    oldest_ = (oldest_ + 1) % kKept;
    ++dropped_;
}

std::vector<std::string> Log::take() {
    std::vector<std::string> out;
    out.reserve(pending_.size() + 1);
    if (dropped_ > 0)
        out.push_back("(" + std::to_string(dropped_) + " earlier lines were not kept)");
    // With oldest_ at 3 this reads slots 3 to 999, then 0 to 2; before the ring is full, oldest_
    // is 0.
    for (std::size_t i = 0; i < pending_.size(); ++i)
        out.push_back(std::move(pending_[(oldest_ + i) % pending_.size()]));
    pending_.clear();
    pending_.shrink_to_fit();
    oldest_ = 0;
    dropped_ = 0;
    return out;
}

}  // namespace sb
