/*
 * Converts wave text to a list of runs and back. parseSpawnWave cuts the text at commas, parseRun
 * splits each part into points and enemy, and numberAfter reads the numbers; the first bad run
 * ends the parse with a message in err. formatSpawnWave writes the same notation, so a parsed wave
 * survives the round trip.
 */
#include "game/stages/SpawnWave.h"

#include <charconv>

namespace game {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The whole number after `prefix` ("p12", "Enemy3"); false when there is none or it is below 1.
bool numberAfter(std::string_view text, std::string_view prefix, int& out) {
    if (text.substr(0, prefix.size()) != prefix) return false;
    text.remove_prefix(prefix.size());
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Requiring ptr == end refuses trailing characters, as in "p12x"; a number too large for int
    // fails through ec.
    return ec == std::errc() && ptr == end && out >= 1;
}

bool parseRun(std::string_view text, WaveRun& run, std::string& err) {
    // The part arrives trimmed, so the first blank ends the points. Blanks around the dash are
    // therefore refused: "p1 - p10 Enemy1" leaves "- p10 Enemy1" as the enemy.
    const std::size_t space = text.find_first_of(" \t");
    if (space == std::string_view::npos) {
        err = "run '" + std::string(text) + "' names no enemy: write it like \"p1-p10 Enemy1\"";
        return false;
    }
    const std::string_view points = text.substr(0, space);
    const std::string_view enemy = trim(text.substr(space));
    const std::size_t dash = points.find('-');
    const std::string_view from = points.substr(0, dash);
    // A single point is a run of one: "p11" gives first and last 11.
    const std::string_view to = dash == std::string_view::npos ? from : points.substr(dash + 1);
    if (!numberAfter(from, "p", run.first) || !numberAfter(to, "p", run.last)) {
        err = "run '" + std::string(text) + "': spawn points are written p1 or p1-p10";
        return false;
    }
    if (run.last < run.first) {
        err = "run '" + std::string(text) + "' counts down: write the lower point first";
        return false;
    }
    if (!numberAfter(enemy, "Enemy", run.enemyType)) {
        err = "run '" + std::string(text) + "': the enemy is written Enemy1, Enemy2...";
        return false;
    }
    return true;
}

}  // namespace

int SpawnWave::enemies() const {
    int n = 0;
    // Both ends count: p12-p27 is 27 - 12 + 1 = 16 enemies.
    for (const WaveRun& run : runs) n += run.last - run.first + 1;
    return n;
}

bool parseSpawnWave(std::string_view text, SpawnWave& out, std::string& err) {
    // Runs collect in a local so that out keeps its old value when a part fails.
    SpawnWave read;
    // Blank text gives an empty wave, and one trailing comma is accepted; an empty part before a
    // comma fails in parseRun.
    while (!trim(text).empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view part = trim(text.substr(0, comma));
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        WaveRun run;
        if (!parseRun(part, run, err)) return false;
        read.runs.push_back(run);
    }
    out = std::move(read);
    return true;
}

std::string formatSpawnWave(const SpawnWave& wave) {
    std::string text;
    for (const WaveRun& run : wave.runs) {
        if (!text.empty()) text += ", ";
        text += "p" + std::to_string(run.first);
        if (run.last != run.first) text += "-p" + std::to_string(run.last);
        text += " Enemy" + std::to_string(run.enemyType);
    }
    return text;
}

}  // namespace game
