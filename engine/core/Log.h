#pragma once
// The error log: what the game reports, kept for the console and echoed when asked.
#include <string>
#include <vector>

namespace sb {

class Log {
  public:
    void error(const std::string& message);
    // Errors since the last take.
    std::vector<std::string> take();
    const std::vector<std::string>& all() const { return all_; }
    // Echo each error to standard error as it comes (the windowed game does).
    void setEcho(bool echo) { echo_ = echo; }

  private:
    std::vector<std::string> pending_;
    std::vector<std::string> all_;
    bool echo_ = false;
};

}  // namespace sb
