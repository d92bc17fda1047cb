#include "engine/core/Log.h"

#include <cstdio>

namespace sb {

void Log::error(const std::string& message) {
    pending_.push_back(message);
    all_.push_back(message);
    if (all_.size() > 10000) all_.erase(all_.begin(), all_.begin() + 5000);
    if (echo_) std::fprintf(stderr, "error: %s\n", message.c_str());
}

std::vector<std::string> Log::take() {
    std::vector<std::string> out;
    out.swap(pending_);
    return out;
}

}  // namespace sb
