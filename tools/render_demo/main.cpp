// render_demo [--screenshot FILE] [--frames N] [--bench N] [--characters N] [--particles N]
//             [--size WxH]
// Draws the sample scene. --screenshot writes a PNG after N frames (default 3) and exits;
// --bench N draws N frames with vsync off (60 characters and 100 particles unless given)
// and prints the frame times and draw calls.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "render_demo/DemoScene.h"
#include "tools/cli/CommandLine.h"

namespace {

// The -1 in characters and particles means "not given", which lets 0 be asked for. A bench of 0
// means no benchmark.
struct Args {
    std::string screenshot;
    int frames = 3;
    int bench = 0;
    int characters = -1;
    int particles = -1;
    int width = 1280, height = 720;
};

// Returns -1 to go on, or the status to exit with (after --help or a bad argument).
int parse(int argc, char** argv, Args& a) {
    CLI::App app("Draws the sample scene", "render_demo");
    std::string size = "1280x720";
    app.add_option("--screenshot", a.screenshot, "write a PNG after --frames frames and exit")
        ->type_name("FILE");
    app.add_option("--frames", a.frames, "frames before the screenshot")
        ->capture_default_str()
        ->check(CLI::Range(1, 100000));
    // The lower bound of 1 keeps 0 free to mean "off" and ensures at least one timed frame for the
    // mean and percentile.
    app.add_option("--bench", a.bench, "draw N frames with vsync off and print their times")
        ->type_name("N")
        ->check(CLI::Range(1, 10000000));
    app.add_option("--characters", a.characters, "characters in the scene (60 when benching)")
        ->type_name("N")
        ->check(CLI::Range(0, 100000));
    app.add_option("--particles", a.particles, "particles in the scene (100 when benching)")
        ->type_name("N")
        ->check(CLI::Range(0, 1000000));
    app.add_option("--size", size, "window size")
        ->type_name("WxH")
        ->capture_default_str()
        ->check(sb::cli::windowSize(16, 16384));
    if (const int status = sb::cli::parse(app, argc, argv); status >= 0) return status;
    // One option carries two numbers, so it stays text until here. The default text passes through
    // as well and overwrites the sizes set in Args.
    if (!sb::cli::parseWindowSize(size, a.width, a.height)) return 2;  // refused by the check
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    if (const int status = parse(argc, argv, args); status >= 0) return status;
    sb::platform::WindowConfig config;
    config.width = args.width;
    config.height = args.height;
    config.title = "Stagebreak render demo";
    // With vsync on, a benchmark would measure the display's refresh interval instead of the
    // drawing.
    config.vsync = args.bench == 0;
    config.hidden = !args.screenshot.empty();
    auto window = sb::platform::createSdlWindow();
    std::string err;
    if (!window->open(config, err)) {
        std::fprintf(stderr, "render_demo: %s\n", err.c_str());
        return 1;
    }
    // Comes after the window is open, since OpenGL calls need a current context.
    auto renderer = sb::render::createGlRenderer(err);
    if (!renderer) {
        std::fprintf(stderr, "render_demo: %s\n", err.c_str());
        return 1;
    }

    sb::tools::DemoSceneOptions options;
    // Benchmark defaults go in first so that given counts win: --bench 100 --characters 5 draws 5
    // characters and 100 particles.
    if (args.bench > 0) {
        options.characters = 60;
        options.particles = 100;
    }
    if (args.characters >= 0) options.characters = args.characters;
    if (args.particles >= 0) options.particles = args.particles;

    sb::render::RenderFrame frame;
    std::vector<sb::platform::InputEvent> events;
    std::vector<double> frameMs;
    const auto start = std::chrono::steady_clock::now();
    auto last = start;
    for (int n = 0;; ++n) {
        window->pollEvents(events);
        for (const auto& e : events) {
            using sb::platform::InputEventType;
            using sb::platform::Key;
            if (e.type == InputEventType::Quit ||
                (e.type == InputEventType::KeyDown && e.key == Key::Escape))
                return 0;
            if (e.type == InputEventType::KeyDown && e.key == Key::F11) window->toggleFullscreen();
        }
        // Asked for on every frame, so resizing and F11 take effect at once. These are pixels,
        // which can differ from the window's size in points on a dense display.
        const sb::platform::DrawableSize size = window->drawableSize();
        renderer->resize(size.width, size.height);
        // Screenshots freeze time so the picture is the same on every run.
        options.time =
            args.screenshot.empty()
                ? std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count()
                : 1.0f;
        sb::tools::buildDemoFrame(frame, size.width, size.height, options);
        renderer->draw(frame);

        // Read before the swap, because the back buffer's contents are undefined afterwards. With
        // --frames 3 this happens at n = 2. If --bench is given too, whichever limit is reached
        // first ends the run.
        if (!args.screenshot.empty() && n + 1 >= args.frames) {
            std::vector<uint8_t> rgba;
            int w = 0, h = 0;
            // readPixels is not handed err, so an empty err is taken to mean that this step
            // failed.
            if (!window->readPixels(rgba, w, h) ||
                !sb::platform::writePng(args.screenshot, rgba.data(), w, h, err)) {
                std::fprintf(stderr, "render_demo: %s\n",
                             err.empty() ? "readPixels failed" : err.c_str());
                return 1;
            }
            std::printf("wrote %s (%dx%d, driver %s)\n", args.screenshot.c_str(), w, h,
                        window->videoDriver().c_str());
            return 0;
        }
        window->swap();

        const auto now = std::chrono::steady_clock::now();
        if (args.bench > 0) {
            // The first interval runs from before the loop and includes one-time setup costs, so
            // it is left out: --bench N draws N + 1 frames and times N.
            if (n > 0)
                frameMs.push_back(std::chrono::duration<double, std::milli>(now - last).count());
            // The only way out of the loop that does not return, so the figures below are reached
            // only with a full set of times.
            if (static_cast<int>(frameMs.size()) >= args.bench) break;
        }
        last = now;
    }

    std::vector<double> sorted = frameMs;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double v : frameMs) sum += v;
    const double mean = sum / static_cast<double>(frameMs.size());
    // The index is rounded down: 200 times give 198, the second slowest. With 100 times or fewer
    // it is the slowest.
    const double p99 = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    const sb::render::RenderStats stats = renderer->stats();
    std::printf(
        "frames %zu  size %dx%d  driver %s  mean %.3f ms (%.0f fps)  p99 %.3f ms  draw calls %d  "
        "instances %d  characters %d  particles %d\n",
        frameMs.size(), window->drawableSize().width, window->drawableSize().height,
        window->videoDriver().c_str(), mean, 1000.0 / mean, p99, stats.drawCalls, stats.instances,
        options.characters, options.particles);
    return 0;
}
