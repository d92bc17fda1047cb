#pragma once
// The windowed game: an SDL window, the GL renderer, real input mapped onto the
// on-screen controls, sound through the engine's audio device. Also the
// screenshot mode (fixed 1/60 s steps to a game time, then a PNG) and the
// render benchmark (vsync off, frame-time figures on standard output).
#include <string>

namespace sb {

class Engine;

struct WindowedOptions {
    std::string scene = "Title";
    std::string scriptPath;      // console script applied after the scene loads
    std::string screenshotPath;  // non-empty: screenshot mode
    float screenshotAt = 0.0f;   // seconds of game time
    float benchSeconds = 0.0f;   // > 0: benchmark mode, seconds of real time
    // The fraction of the viewport's pixels the world is drawn at; 0 chooses: 1 on a
    // graphics card, 0.75 on a software rasteriser, and 1 for screenshots.
    float renderScale = 0.0f;
    int width = 1280, height = 720;
};

// The engine must be installed (with its audio device for sound). Returns the
// process exit status: 0 when the window closes or the screenshot or benchmark
// is done, 1 when the window or renderer cannot start, 2 on a bad scene or script.
// In the browser it returns 0 once play has started: the page's main loop runs the
// game from then on, so the engine must live as long as the page.
int runWindowed(Engine& engine, const WindowedOptions& options);

}  // namespace sb
