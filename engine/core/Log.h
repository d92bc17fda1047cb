#pragma once
// The error log: what the game reports, kept for the console and echoed when asked.
//
// Bounded: a long run that nobody drains (headless play for hours) keeps only
// the latest kKept errors and counts the ones it let go, so memory stays flat
// however many errors come.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sb {

class Log {
  public:
    static constexpr std::size_t kKept = 1000;

    void error(const std::string& message);
    // Errors since the last take, oldest first. When more came than are kept,
    // the first line says how many earlier ones were let go.
    std::vector<std::string> take();
    // Every error reported since the start, taken, kept or let go.
    std::uint64_t total() const { return total_; }
    // Echo each error to standard error as it comes (the windowed game does).
    void setEcho(bool echo) { echo_ = echo; }

  private:
    std::vector<std::string> pending_;  // a ring of up to kKept once full
    std::size_t oldest_ = 0;            // index of the oldest entry once the ring is full
    std::uint64_t dropped_ = 0;         // let go since the last take
    std::uint64_t total_ = 0;
    bool echo_ = false;
};

}  // namespace sb
