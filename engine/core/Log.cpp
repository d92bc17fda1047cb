#include "engine/core/Log.h"

#include <cstdio>

namespace sb {

void Log::error(const std::string& message) {
    ++total_;
    if (echo_) std::fprintf(stderr, "error: %s\n", message.c_str());
    if (pending_.size() < kKept) {
        pending_.push_back(message);
        return;
    }
    pending_[oldest_] = message;
    oldest_ = (oldest_ + 1) % kKept;
    ++dropped_;
}

std::vector<std::string> Log::take() {
    std::vector<std::string> out;
    out.reserve(pending_.size() + 1);
    if (dropped_ > 0)
        out.push_back("(" + std::to_string(dropped_) + " earlier errors were not kept)");
    for (std::size_t i = 0; i < pending_.size(); ++i)
        out.push_back(std::move(pending_[(oldest_ + i) % pending_.size()]));
    pending_.clear();
    pending_.shrink_to_fit();
    oldest_ = 0;
    dropped_ = 0;
    return out;
}

}  // namespace sb
