// Console scripts in, output or errors out, going on past every error as the
// headless runner's scripts do: never a crash or undefined behaviour. Each input
// starts from the title scene, as the game does. Run from the repository root.
//
// Speed: the scene files are read and parsed once and kept in memory, so putting
// the title scene back between inputs (or a `load Ingame` in one) builds it from
// the kept data; an input that changed nothing (or only printed) leaves the scene
// as it is for the next one, and a load of the scene still running untouched is
// skipped. The copy of a kept scene shares the kept one's templates and copies only
// those an input reaches (Scene::shareTemplates), and the physics world reuses the
// last one's pools. Each input may run only a little game time. Under the sanitizers
// that comes to about 137 inputs a second over an hour on one core (300 at first, 130 once
// the corpus is full of inputs that load Ingame and play): a quarter of it copying Ingame's
// live objects, entering them and throwing the last copy away, a quarter playing frames, and
// a third, spread through both, in the address sanitizer's allocator.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/console/Console.h"
#include "engine/core/Engine.h"
#include "engine/setup/EngineSetup.h"
#include "game/GameTypes.h"

namespace {

// Game time one input may run: long enough for a shot to fly across the arena,
// a wave to come out or a button's second to pass, short enough that inputs
// stay quick (the longer flows are the end-to-end scripts' job).
constexpr double kMaxSecondsPerInput = 1.0;
// Scene loads one input may ask for: enough for a restart (Ingame, then Ingame
// again); each costs as much as a hundred lines of other commands.
constexpr int kMaxLoadsPerInput = 2;
constexpr float kFrameTime = 1.0f / 60.0f;

struct Session {
    std::unique_ptr<sb::Engine> engine;
    std::ostringstream out;
    std::unique_ptr<sb::Console> console;
    bool touched = true;  // the running scene may differ from a freshly loaded title
    // The running scene's name while it is as its load left it (nothing but reports since):
    // loading it again would only throw it away and make the same scene, so that is skipped.
    std::string untouched;
};

Session& session() {
    static Session s = [] {
        Session made;
        sb::EngineConfig config;
        config.dataRoot = ".";
        made.engine = std::make_unique<sb::Engine>(game::allComponentTypes(), config);
        made.engine->keepSceneDocuments(true);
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

// Back to a freshly loaded title scene.
void restoreTitle(Session& s) {
    std::string err;
    if (!s.engine->loadSceneNow("Title", err)) {  // the shipped data must load
        std::fprintf(stderr, "%s\n", err.c_str());
        std::abort();
    }
    s.untouched = "Title";
}

bool isLoad(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    return command == "load";
}

// Commands that only print what is there: after them the scene is as it was, so
// the next input need not put the title back.
bool onlyReports(const std::string& line) {
    static const std::set<std::string> reports = {"help",  "get",     "sounds", "log",   "state",
                                                  "scene", "objects", "count",  "where", "spawns"};
    std::istringstream words(line);
    std::string command;
    words >> command;
    return reports.count(command) > 0;
}

// What an earlier input left in the error log and the played-sound record goes,
// so an input prints the same whatever ran before it (a crash found in a long
// run replays alone).
void forgetEarlierReports(sb::Engine& engine) {
    (void)engine.log().take();
    if (auto* recorder =
            dynamic_cast<sb::audio::HeadlessAudioDevice*>(engine.module<sb::audio::AudioDevice>()))
        (void)recorder->takePlays();
}

bool isBlankOrComment(const std::string& line) {
    const size_t first = line.find_first_not_of(" \t\r");
    return first == std::string::npos || line[first] == '#';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Session& s = session();
    s.engine->input().cancelAll();
    forgetEarlierReports(*s.engine);
    s.console->setFrameTime(kFrameTime);
    // The title comes back only when a line would meet it: most inputs begin by
    // loading Ingame, which replaces whatever runs.
    bool stale = s.touched;
    bool changed = false;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string line, err;
    double budget = kMaxSecondsPerInput;
    int loadsLeft = kMaxLoadsPerInput;
    while (std::getline(in, line)) {
        if (isBlankOrComment(line)) continue;
        double asked = secondsAsked(line, s.console->frameTime());
        // A second asked as 60 frames of 1/60 s comes to a hair over 1 in floats.
        if (asked > budget + 1e-6) continue;
        budget -= asked;
        if (isLoad(line) && loadsLeft-- <= 0) continue;
        // Exactly the line that loaded the scene still running untouched (a load the
        // console reads any other way is run).
        if (!s.untouched.empty() && line == "load " + s.untouched) {
            stale = false;
            continue;
        }
        if (stale && !isLoad(line)) {
            restoreTitle(s);
            stale = false;
        }
        // A refused line changes nothing (a refused load leaves the scene); any
        // other may have (a field set, a finger down, a frame run), so the next
        // input starts from a fresh title.
        if (s.console->execute(line, err)) {
            changed = changed || !onlyReports(line);
            if (isLoad(line)) {
                stale = false;
                s.untouched = s.engine->scene() ? s.engine->scene()->name() : "";
            } else if (!onlyReports(line)) {
                s.untouched.clear();
            }
        }
        s.out.str({});
    }
    s.touched = stale || changed;
    return 0;
}
