#pragma once
// Holds back what libraries print straight to stderr while a device is tried. Opening the
// default sound driver on a machine without a card makes the system's sound library print a
// screen of lines of its own before the open fails; when the game then falls back to a silent
// driver, one line of its own says all of that.
#include <string>

namespace sb::audio {

class StderrCapture {
  public:
    StderrCapture();  // starts holding back stderr (does nothing where it cannot)
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Restores stderr and returns what was printed meanwhile.
    std::string release();

  private:
    int savedFd_ = -1;
    void* file_ = nullptr;  // FILE* of the temporary file that stood in for stderr
};

}  // namespace sb::audio
