/*
 * Draws the frame-time line and the console over a finished frame by appending screen items to it.
 * Callers feed in frame times and console output as they arrive, and append() lays out whatever is
 * current, dropping expired output as it goes. Screen y grows upwards here, so the layout starts
 * near the drawable's height and subtracts a line height for each row.
 */
#include "app/shell/DevOverlay.h"

#include <cstdio>
#include <sstream>

namespace sb::shell {

namespace {
constexpr int kTextPixels = 18;
constexpr float kMargin = 12.0f;      // pixels
constexpr float kLineHeight = 24.0f;  // pixels
constexpr double kSmoothing = 0.05;   // share of each new frame in the average
}  // namespace

void DevOverlay::addFrameTime(double ms) {
    // The first sample is taken whole, because averaging up from zero would show false low times.
    // After that each frame moves the average by 5%: from 16 ms, a 36 ms frame gives 17.
    smoothedMs_ = smoothedMs_ <= 0.0 ? ms : smoothedMs_ + (ms - smoothedMs_) * kSmoothing;
}

// Opening and closing both discard the half-typed line; output already shown stays until it
// expires.
void DevOverlay::setConsoleOpen(bool open) {
    consoleOpen_ = open;
    line_.clear();
}

void DevOverlay::addOutput(const std::string& text, double now) {
    std::istringstream lines(text);
    std::string l;
    while (std::getline(lines, l)) {
        if (l.empty()) continue;
        output_.push_back({l, now});
        // Lines go in one at a time, so dropping one is enough to keep the limit. Being in time
        // order also lets append() expire from the front alone.
        if (output_.size() > kMaxOutputLines) output_.pop_front();
    }
}

void DevOverlay::append(render::RenderFrame& frame, int width, int height,
                        const render::RenderStats& stats, const SceneRenderCounts& counts,
                        double now) {
    (void)width;
    auto text = [&](const std::string& s, float x, float y, const glm::vec4& color) {
        render::ScreenText t;
        t.text = s;
        t.x = x;
        t.y = y;
        t.anchor = render::TextAnchor::TopLeft;
        t.pixelSize = kTextPixels;
        t.color = color;
        t.shadowOffset = 1.0f;
        frame.screen.push_back(render::ScreenItem::makeText(t));
    };
    if (statsShown_) {
        char buffer[160];
        std::snprintf(buffer, sizeof buffer, "%.2f ms (%.0f fps)  %d draw calls  %d objects",
                      smoothedMs_, smoothedMs_ > 0.0 ? 1000.0 / smoothedMs_ : 0.0, stats.drawCalls,
                      counts.objects);
        render::ScreenRect back;
        back.x = kMargin * 0.5f;
        back.y = static_cast<float>(height) - kMargin * 0.5f - kLineHeight * 1.2f;
        back.w = 470.0f;
        back.h = kLineHeight * 1.2f;
        back.color = {0.0f, 0.0f, 0.0f, 0.5f};
        frame.screen.push_back(render::ScreenItem::makeRect(back));
        text(buffer, kMargin, static_cast<float>(height) - kMargin * 0.5f - 2.0f,
             {1.0f, 1.0f, 0.6f, 1.0f});
    }
    while (!output_.empty() && now - output_.front().shownAt > kOutputSeconds) output_.pop_front();
    // With the stats shown, the console starts 36 pixels lower to clear their backing box: at
    // height 720 that is 672 instead of 708.
    float y = static_cast<float>(height) - kMargin - kLineHeight * (statsShown_ ? 1.5f : 0.0f);
    if (consoleOpen_ || !output_.empty()) {
        // The typed line counts as one more row, so the backing covers it even with no output.
        const float lines = static_cast<float>(output_.size() + (consoleOpen_ ? 1 : 0));
        render::ScreenRect back;
        back.x = 0.0f;
        back.y = y - lines * kLineHeight - kMargin * 0.5f;
        back.w = static_cast<float>(width);
        back.h = lines * kLineHeight + kMargin;
        back.color = {0.0f, 0.0f, 0.0f, 0.6f};
        frame.screen.push_back(render::ScreenItem::makeRect(back));
    }
    for (const Output& o : output_) {
        text(o.text, kMargin, y, {0.85f, 0.9f, 1.0f, 1.0f});
        y -= kLineHeight;
    }
    if (consoleOpen_) text("> " + line_ + "_", kMargin, y, {1.0f, 1.0f, 1.0f, 1.0f});
}

}  // namespace sb::shell
