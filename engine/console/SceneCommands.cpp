// Scenes and time: load, scene, frames, seconds, objects, count, spawns, spawn.
#include <cmath>
#include <ostream>

#include "engine/console/ConsoleArgs.h"
#include "engine/console/ConsoleCommand.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace sb {

namespace {

bool load(CommandCall& c) {
    if (c.words.size() != 2) return false;
    // The load happens at once, not at the end of a frame. If it fails, the running scene is still
    // in place and err says why.
    return c.engine.loadSceneNow(c.words[1], c.err);
}

bool sceneName(CommandCall& c) {
    if (c.words.size() != 1) return false;
    Scene* s = c.needScene();
    if (!s) return false;
    c.out << "scene " << s->name() << "\n";
    return true;
}

bool frames(CommandCall& c) {
    long long n = 0;
    // The size test comes first so that words[1] exists when it is parsed. A count of 0 is valid
    // and runs no frame.
    if (c.words.size() != 2 || !parseCount(c.words[1], n)) {
        c.err = "usage: frames N (N a whole number from 0 to 9223372036854775807)";
        return false;
    }
    // Frames also run while the game is paused: they raise the frame count but add nothing to game
    // time.
    for (long long i = 0; i < n; ++i) c.engine.frame(c.frameTime);
    return true;
}

bool seconds(CommandCall& c) {
    float s = 0.0f;
    if (c.words.size() != 2 || !parseFiniteFloat(c.words[1], s) || s < 0.0f) {
        c.err = "usage: seconds S (S a number of seconds, 0 or more)";
        return false;
    }
    // A paused frame adds 0 to game time, so the loop below would make no progress. "seconds 0" is
    // let through because it needs no frame.
    if (c.engine.paused() && s > 0.0f) {
        c.err = "seconds: the game is paused, so no game time passes (resume it first)";
        return false;
    }
    // Only whole frames are run, so the end can lie past the target: with a frame time of 0.02,
    // "seconds 0.05" takes three frames and stops 0.06 later. The epsilon keeps a sum that
    // rounding left just short of the target from costing one more frame.
    const double until = c.engine.time().time + s;
    while (c.engine.time().time + kTimeEpsilon < until) c.engine.frame(c.frameTime);
    return true;
}

// One line per active object: its path from the roots and its components' types.
bool objects(CommandCall& c) {
    if (c.words.size() > 2) return false;
    Scene* s = c.needScene();
    if (!s) return false;
    // Without an argument the prefix is empty, which every path starts with, so all active objects
    // are listed.
    const std::string prefix = c.words.size() == 2 ? c.words[1] : "";
    for (const auto& o : s->objects()) {
        if (!o->activeInHierarchy()) continue;
        const std::string path = pathOf(*o);
        // rfind with position 0 looks only at the start of the string, so this is a starts-with
        // test. An object "Enemy" below "Root" is listed for "Root" through its path and for "Ene"
        // through its own name.
        if (path.rfind(prefix, 0) != 0 && o->name().rfind(prefix, 0) != 0) continue;
        c.out << "object " << path << ":";
        const char* separator = " ";
        for (const auto& component : o->components()) {
            c.out << separator << component->type().name;
            separator = ", ";
        }
        c.out << "\n";
    }
    return true;
}

bool count(CommandCall& c) {
    if (c.words.size() != 2) return false;
    Scene* s = c.needScene();
    if (!s) return false;
    // Serves both "count" and "spawns", told apart by the typed word. Any word other than "count"
    // takes the spawnCount branch, which matters if another command is registered with this
    // function.
    const int k = c.words[0] == "count" ? s->countActive(c.words[1]) : s->spawnCount(c.words[1]);
    c.out << c.words[0] << " " << c.words[1] << " = " << k << "\n";
    return true;
}

bool spawn(CommandCall& c) {
    const auto& w = c.words;
    // The position must arrive as a single word, w[3], even though it is written with commas and
    // spaces.
    if (!(w.size() == 2 || (w.size() == 4 && w[2] == "at"))) return false;
    Scene* s = c.needScene();
    if (!s) return false;
    TemplateRef t = s->templateNamed(w[1]);
    if (!t) {
        c.err = "no template '" + w[1] + "'";
        return false;
    }
    // The template's own local position is the default and is replaced only when "at" is given.
    // The rotation is taken from the template in both forms. A position that fails to parse
    // returns before anything is spawned.
    glm::vec3 at = t.get()->transform().localPosition();
    const glm::quat rot = t.get()->transform().localRotation();
    if (w.size() == 4 && !parseFiniteVec3(w[3], at, ConsoleResolver(c.engine), c.err)) return false;
    s->spawn(*t.get(), at, rot);
    return true;
}

}  // namespace

void addSceneCommands(std::vector<ConsoleCommand>& table) {
    table.push_back({"load", "load NAME", "load scene NAME as the game does", load});
    table.push_back({"scene", "scene", "print the running scene: scene NAME", sceneName});
    table.push_back({"frames", "frames N", "run N frames of the frame time", frames});
    table.push_back({"seconds", "seconds S",
                     "run frames until S more seconds of game time have passed", seconds});
    table.push_back({"objects", "objects [PREFIX]",
                     "list the active objects (path or name starting with PREFIX): "
                     "object PATH: COMPONENTS",
                     objects});
    table.push_back(
        {"count", "count NAME", "print the active objects of that name: count NAME = K", count});
    // Shares its function with "count", so the word in this row must stay different from "count".
    table.push_back({"spawns", "spawns NAME",
                     "print the copies of template NAME since the load: spawns NAME = K", count});
    table.push_back({"spawn", "spawn NAME [at (x, y, z)]", "copy template NAME", spawn});
}

}  // namespace sb
