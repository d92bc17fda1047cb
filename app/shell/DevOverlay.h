#pragma once
// Developer aids drawn over the game: the frame-time overlay (F3) and the
// one-line console (backquote) with its recent output.
#include <deque>
#include <string>

#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"
#include "engine/render/scene/SceneRenderer.h"

namespace sb::shell {

class DevOverlay {
  public:
    // Seconds a console output line stays on screen.
    static constexpr double kOutputSeconds = 6.0;
    static constexpr size_t kMaxOutputLines = 8;

    void toggleStats() { statsShown_ = !statsShown_; }
    bool statsShown() const { return statsShown_; }
    // Real time of the last frame, milliseconds; averaged over about half a second.
    void addFrameTime(double ms);

    bool consoleOpen() const { return consoleOpen_; }
    void setConsoleOpen(bool open);
    std::string& line() { return line_; }
    // Adds console output (may hold several lines) shown from real time now.
    void addOutput(const std::string& text, double now);

    // Appends the overlay's screen items for a drawable of width x height pixels.
    void append(render::RenderFrame& frame, int width, int height, const render::RenderStats& stats,
                const SceneRenderCounts& counts, double now);

  private:
    bool statsShown_ = false;
    bool consoleOpen_ = false;
    std::string line_;
    double smoothedMs_ = 0.0;
    struct Output {
        std::string text;
        double shownAt;
    };
    std::deque<Output> output_;
};

}  // namespace sb::shell
