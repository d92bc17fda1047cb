#pragma once
// The game's log: what the engine and the game report, each line tagged with its level, kept
// for the console and echoed when asked.
//
// Errors are what went wrong (a broken scene, a missing asset); warnings are what the game works
// around (no sound device, so sounds are only recorded); information is what a developer may want
// to know (where a screenshot went). Errors and warnings are kept for the console's `log`; all
// three are echoed.
//
// Bounded: a long run that nobody drains (headless play for hours) keeps only the latest kKept
// lines and counts the ones it let go, so memory stays flat however many come.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sb {

enum class LogLevel { Error, Warning, Info };

// "error", "warning" or "info": the tag that starts the level's lines.
const char* logTag(LogLevel level);
// "tag: message": how a line reads wherever it is shown.
std::string taggedLine(LogLevel level, const std::string& message);
// Writes the tagged line to standard error. For what is reported before an engine exists (bad
// arguments, no display) or by a backend that has no engine to report to.
void printLogLine(LogLevel level, const std::string& message);

class Log {
  public:
    static constexpr std::size_t kKept = 1000;

    void error(const std::string& message) { add(LogLevel::Error, message); }
    void warning(const std::string& message) { add(LogLevel::Warning, message); }
    void info(const std::string& message) { add(LogLevel::Info, message); }
    void add(LogLevel level, const std::string& message);

    // Errors and warnings since the last take, oldest first, each tagged ("error: ...").
    // When more came than are kept, the first line says how many earlier ones were let go.
    std::vector<std::string> take();
    // Every error reported since the start, taken, kept or let go (warnings are not counted).
    std::uint64_t total() const { return total_; }
    // Every warning reported since the start.
    std::uint64_t warnings() const { return warnings_; }
    // Echo each line to standard error as it comes (the windowed game does).
    void setEcho(bool echo) { echo_ = echo; }

  private:
    std::vector<std::string> pending_;  // tagged lines: a ring of up to kKept once full
    std::size_t oldest_ = 0;            // index of the oldest entry once the ring is full
    std::uint64_t dropped_ = 0;         // let go since the last take
    std::uint64_t total_ = 0;
    std::uint64_t warnings_ = 0;
    bool echo_ = false;
};

}  // namespace sb
