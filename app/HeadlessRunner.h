#pragma once
// The headless game: no window, no audio device; a console script drives it.
#include <string>

namespace sb {

class Engine;

struct HeadlessOptions {
    std::string scene = "Title";
    std::string scriptPath;  // empty: standard input
    float frameTime = 1.0f / 60.0f;
};

// Returns the process exit status: 0 at the end of input, 2 on an error.
int runHeadless(Engine& engine, const HeadlessOptions& options);

}  // namespace sb
