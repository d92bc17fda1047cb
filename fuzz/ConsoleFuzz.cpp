// Console scripts in, output or errors out, going on past every error as the
// headless runner's scripts do: never a crash or undefined behaviour. Each input
// starts from the title scene, as the game does. Run from the repository root.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "engine/console/Console.h"
#include "engine/core/Engine.h"
#include "engine/setup/EngineSetup.h"
#include "game/GameTypes.h"

namespace {

// Game time one input may run: enough for every flow the scripts check (a
// restart, the ending's ten seconds), small enough that each input stays quick.
constexpr double kMaxSecondsPerInput = 12.0;

struct Session {
    std::unique_ptr<sb::Engine> engine;
    std::ostringstream out;
    std::unique_ptr<sb::Console> console;
};

Session& session() {
    static Session s = [] {
        Session made;
        sb::EngineConfig config;
        config.dataRoot = ".";
        made.engine = std::make_unique<sb::Engine>(game::allComponentTypes(), config);
        sb::installEngine(*made.engine, /*headless=*/true);
        made.console = std::make_unique<sb::Console>(*made.engine, made.out);
        return made;
    }();
    return s;
}

// The game time a line would run (frames or seconds), so an input cannot ask
// for hours; 0 for other commands.
double secondsAsked(const std::string& line, float dt) {
    std::istringstream words(line);
    std::string command, count;
    words >> command >> count;
    if (command != "frames" && command != "seconds") return 0.0;
    double n = std::strtod(count.c_str(), nullptr);
    if (!(n >= 0.0)) return 0.0;  // refused by the console itself
    return command == "frames" ? n * dt : n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Session& s = session();
    std::string err;
    if (!s.engine->loadSceneNow("Title", err)) {  // the shipped data must load
        std::fprintf(stderr, "%s\n", err.c_str());
        std::abort();
    }
    s.console->setFrameTime(1.0f / 60.0f);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    double budget = kMaxSecondsPerInput;
    while (std::getline(in, line)) {
        double asked = secondsAsked(line, s.console->frameTime());
        if (asked > budget) continue;
        budget -= asked;
        // A refused line is the common case here: what is looked for is a crash or a hang.
        (void)s.console->execute(line, err);
        s.out.str({});
    }
    return 0;
}
