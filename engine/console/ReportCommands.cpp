// What the run reports: sounds, log, state.
#include <nlohmann/json.hpp>
#include <ostream>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/console/ConsoleCommand.h"
#include "engine/core/Engine.h"

namespace sb {

namespace {

bool sounds(CommandCall& c) {
    // A wrong word count returns false with err left untouched; only a missing recorder sets a
    // message.
    if (c.words.size() != 1) return false;
    // The cast gives null both when no audio device is present and when the device is of another
    // type, so either case ends in the same error.
    auto* recorder =
        dynamic_cast<audio::HeadlessAudioDevice*>(c.engine.module<audio::AudioDevice>());
    if (!recorder) {
        c.err = "sounds: this run's audio device does not record plays (use --headless)";
        return false;
    }
    for (const auto& play : recorder->takePlays()) c.out << audio::formatPlay(play) << "\n";
    return true;
}

bool log(CommandCall& c) {
    if (c.words.size() != 1) return false;
    for (const std::string& e : c.engine.log().take()) c.out << "log " << e << "\n";
    return true;
}

bool state(CommandCall& c) {
    if (c.words.size() != 1) return false;
    Scene* s = c.engine.scene();
    // ordered_json keeps the order of assignment, so the line shows the keys as they are set
    // below; a plain json object would sort them by name.
    nlohmann::ordered_json j;
    // Having no scene is not a failure here: the name is then empty and the three counts are 0,
    // while time and frame come from the engine and are still real.
    j["scene"] = s ? s->name() : "";
    j["time"] = c.engine.time().time;
    j["frame"] = c.engine.time().frameCount;
    j["objects"] = s ? s->liveObjectCount() : 0;
    j["pendingCalls"] = s ? s->scheduler().pendingCount() : 0;
    j["routines"] = s ? s->routines().count() : 0;
    // A name that is not UTF-8 is written with replacement characters, not thrown on.
    c.out << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return true;
}

}  // namespace

void addReportCommands(std::vector<ConsoleCommand>& table) {
    // Each row gives the command word, its usage, its help text and the function that runs it.
    table.push_back({"sounds", "sounds",
                     "print the sounds played since the last call: sound CLIP VOLUME", sounds});
    table.push_back({"log", "log", "print the errors logged since the last call: log ERROR", log});
    table.push_back({"state", "state",
                     "print one line of JSON: scene, time, frame, objects, pendingCalls, "
                     "routines",
                     state});
}

}  // namespace sb
