#include "app/WindowedRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "app/GameShellNames.h"
#include "app/ThreadTimes.h"
#include "app/shell/DefaultSafeArea.h"
#include "app/shell/DevOverlay.h"
#include "app/shell/FrameLimiter.h"
#include "app/shell/GameShell.h"
#include "app/shell/TurnPhoneScreen.h"
#include "engine/audio/AudioDevice.h"
#include "engine/console/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/ControlMapper.h"
#include "engine/input/Letterbox.h"
#include "engine/input/LetterboxInput.h"
#include "engine/input/SceneControls.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderScale.h"
#include "engine/render/Renderer.h"
#include "engine/render/scene/SceneRenderer.h"
#include "engine/settings/SettingsStore.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#endif

namespace sb {

namespace {

using Clock = std::chrono::steady_clock;
using platform::InputEvent;
using platform::InputEventType;
using platform::Key;

constexpr float kFixedStep = 1.0f / 60.0f;  // seconds per frame in screenshot mode
constexpr float kMaxFrameTime = 0.1f;       // seconds; longer frames (a stall) are cut
#ifndef __EMSCRIPTEN__
// A paused game sleeps in the event queue; it wakes this often only to stay responsive to
// the window system, and draws nothing unless something changed. (The browser paces its own
// loop.)
constexpr int kPausedWaitMs = 500;
#endif

// Screenshots and benchmarks make pictures and figures that must not depend on what a player
// chose: they start from the default settings and keep nothing.
std::unique_ptr<SettingsStore> settingsStoreFor(const WindowedOptions& options,
                                                std::string& message) {
    message.clear();
    if (!options.screenshotPath.empty() || options.benchSeconds > 0.0f)
        return std::make_unique<MemorySettingsStore>();
    return createPlayerSettingsStore(message);
}

double secondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Processor time this thread has used, in milliseconds.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// One benchmark frame's parts, milliseconds.
struct BenchPhases {
    double update, build, submit, swap, finish, cpu;
    double othersRun, othersWait;  // the other threads' processor time and wait for a core
};

// Drops the last UTF-8 character of s.
void popCharacter(std::string& s) {
    while (!s.empty()) {
        const unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

class WindowedGame {
  public:
    WindowedGame(Engine& engine, const WindowedOptions& options)
        : engine_(engine),
          options_(options),
          mapper_(input::sceneControlLocator(engine)),
          consoleOut_(),
          console_(engine, consoleOut_),
          started_(Clock::now()),
          shell_(engine, settingsStoreFor(options, storeMessage_), gameShellNames()) {
        shell_.addConsoleCommands(console_);
        addViewCommand();
        shell_.setOnPause([this] { letGo(); });
    }

    int run() {
        if (int status = start(); status != 0) return status;
        if (!options_.screenshotPath.empty()) return screenshot();
        if (options_.benchSeconds > 0.0f) return bench();
        return play();
    }

  private:
    int start() {
        platform::WindowConfig config;
        config.width = options_.width;
        config.height = options_.height;
        config.hidden = !options_.screenshotPath.empty();
        config.vsync = options_.benchSeconds <= 0.0f;
        // Screenshots and benchmarks make files and figures, not a picture for a player: they
        // may run on a machine with no display.
        config.allowOffscreen = !options_.screenshotPath.empty() || options_.benchSeconds > 0.0f;
#ifdef __EMSCRIPTEN__
        window_ = platform::createWebWindow();
#else
        window_ = platform::createSdlWindow();
#endif
        std::string err;
        if (!window_->open(config, err)) {
            printLogLine(LogLevel::Error, err);
            return 1;
        }
        renderer_ = render::createGlRenderer(err);
        if (!renderer_) {
            printLogLine(LogLevel::Error, "renderer: " + err);
            return 1;
        }
        if (!storeMessage_.empty()) std::cerr << storeMessage_ << "\n";
        std::string problem;
        if (!shell_.loadSettings(problem)) showShellMessages();
        followDrawableSize();
        if (!engine_.loadSceneNow(options_.scene, err)) {
            printLogLine(LogLevel::Error, err);
            return 2;
        }
        return runScript();
    }

    // An asked-for scale wins; screenshots stay sharp; otherwise render::chooseRenderScale
    // for the device, the viewport and the quality setting (followed on every change of
    // size), lowered further by the measured frame times in the Auto quality of play.
    float chooseRenderScale() {
        if (options_.renderScale > 0.0f) return options_.renderScale;
        if (!options_.screenshotPath.empty()) return 1.0f;
        render::DisplayInfo display;
        display.device = renderer_->deviceName();
        display.width = width_;
        display.height = height_;
        display.pixelRatio = pixelRatio();
        const render::RenderQuality quality = shell_.settings().quality;
        const float ceiling = render::chooseRenderScale(display, quality);
        if (quality != render::RenderQuality::Auto || options_.benchSeconds > 0.0f) return ceiling;
        autoScale_.setRange(std::min(ceiling, render::lowestAutoScale(display)), ceiling);
        return autoScale_.scale();
    }

    static float pixelRatio() {
#ifdef __EMSCRIPTEN__
        return static_cast<float>(emscripten_get_device_pixel_ratio());
#else
        return 1.0f;
#endif
    }

    // `view`: what the window draws, for scripts and the page's tests.
    void addViewCommand() {
        console_.addCommand(
            {"view", "view",
             "print the drawable, the viewport, the pixel ratio and the world's render scale",
             [this](CommandCall& c) {
                 if (c.words.size() != 1) return false;
                 const platform::DrawableSize size = window_->drawableSize();
                 char line[256];
                 std::snprintf(line, sizeof line,
                               "view drawable %dx%d viewport %dx%d pixel-ratio %.3g render-scale "
                               "%.4g world %dx%d quality %s\n",
                               size.width, size.height, width_, height_,
                               static_cast<double>(pixelRatio()), static_cast<double>(renderScale_),
                               static_cast<int>(std::lround(width_ * renderScale_)),
                               static_cast<int>(std::lround(height_ * renderScale_)),
                               qualityName(shell_.settings().quality));
                 c.out << line;
                 return true;
             }});
    }

    void showShellMessages() {
        for (const std::string& m : shell_.takeMessages()) {
            std::cerr << m << "\n";
            overlay_.addOutput(m, secondsSince(started_));
        }
    }

    int runScript() {
        if (options_.scriptPath.empty()) return 0;
        std::ifstream file(options_.scriptPath);
        if (!file) {
            printLogLine(LogLevel::Error, "cannot open script " + options_.scriptPath);
            return 2;
        }
        std::string line, err;
        for (int lineNumber = 1; std::getline(file, line); ++lineNumber) {
            const bool ok = console_.execute(line, err);
            flushConsoleOutput(false);
            if (!ok) {
                printLogLine(LogLevel::Error, err + " (" + options_.scriptPath + ":" +
                                                  std::to_string(lineNumber) + ")");
                return 2;
            }
        }
        return 0;
    }

    void flushConsoleOutput(bool onScreen) {
        const std::string text = consoleOut_.str();
        consoleOut_.str({});
        if (text.empty()) return;
        std::cout << text << std::flush;
        if (onScreen) overlay_.addOutput(text, secondsSince(started_));
    }

    // The game sees only its viewport: a drawable narrower than 16:9 is letterboxed, and the
    // interface, the camera's aspect and every touch use the viewport's pixels.
    void followDrawableSize() {
        const platform::DrawableSize size = window_->drawableSize();
        const input::Viewport viewport = input::letterboxViewport(size.width, size.height);
        width_ = viewport.width;
        height_ = viewport.height;
        if (engine_.config().screenWidth != width_ || engine_.config().screenHeight != height_)
            engine_.setScreenSize(width_, height_);
        renderer_->resize(std::max(size.width, 1), std::max(size.height, 1));
        renderer_->setViewport(viewport.x, viewport.y, viewport.width, viewport.height);
        letterbox_.setViewport(viewport);
        engine_.setSafeArea(shell::defaultSafeArea(width_, height_));
        const bool wasPortrait = portrait_;
        portrait_ = shell::isPortrait(size.width, size.height);
        // Turned away, the game waits: turned back, the player finds the pause menu, not a
        // game already under way.
        if (portrait_ && !wasPortrait && options_.screenshotPath.empty()) shell_.pause();
        if (const float scale = chooseRenderScale(); scale != renderScale_) {
            renderScale_ = scale;
            renderer_->setRenderScale(scale);
        }
    }

    void draw(bool withOverlay) {
        buildFrame(withOverlay);
        renderer_->draw(frame_);
    }

    void buildFrame(bool withOverlay) {
        followDrawableSize();
        if (portrait_) {
            // The landscape interface would be a strip: the prompt fills the drawable.
            const platform::DrawableSize size = window_->drawableSize();
            shell::buildTurnPhoneFrame(size.width, size.height, frame_);
            renderer_->setViewport(0, 0, size.width, size.height);
            return;
        }
        if (Scene* scene = engine_.scene())
            sceneRenderer_.build(*scene, width_, height_, frame_);
        else
            frame_.clear();
        shell_.append(frame_);
        if (withOverlay)
            overlay_.append(frame_, width_, height_, renderer_->stats(), sceneRenderer_.counts(),
                            secondsSince(started_));
    }

    int screenshot() {
        // Fixed steps make the picture the same on every run.
        // A script may pause the game (a picture of the menu): then no more game time passes.
        while (!engine_.paused() && engine_.time().time + kTimeEpsilon < options_.screenshotAt) {
            followDrawableSize();
            engine_.frame(kFixedStep);
        }
        draw(false);
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        std::string err;
        if (!window_->readPixels(rgba, w, h)) {
            printLogLine(LogLevel::Error, "cannot read the frame's pixels");
            return 1;
        }
        if (!platform::writePng(options_.screenshotPath, rgba.data(), w, h, err)) {
            printLogLine(LogLevel::Error, err);
            return 1;
        }
        window_->swap();
        std::cout << "screenshot " << options_.screenshotPath << " " << w << "x" << h << " at "
                  << engine_.time().time << " s (" << window_->videoDriver() << ")\n";
        return 0;
    }

    int bench() {
        window_->setVsync(false);
        std::vector<double> frameMs;
        std::vector<BenchPhases> phases;
        std::vector<InputEvent> events;
        long long drawCalls = 0, triangles = 0;
        double updateMs = 0.0;  // of which the engine's frame (game and physics)
        const Clock::time_point begin = Clock::now();
        Clock::time_point last = begin;
        const ThreadTimes others;
        double othersRun = 0.0, othersWait = 0.0;
        others.read(othersRun, othersWait);
        while (secondsSince(begin) < options_.benchSeconds) {
            window_->pollEvents(events);
            const Clock::time_point now = Clock::now();
            const double cpuStart = threadCpuMs();
            const float dt =
                frameMs.empty()
                    ? kFixedStep
                    : std::min(std::chrono::duration<float>(now - last).count(), kMaxFrameTime);
            last = now;
            engine_.frame(dt);
            const Clock::time_point updated = Clock::now();
            updateMs += msBetween(now, updated);
            buildFrame(false);
            const Clock::time_point built = Clock::now();
            renderer_->draw(frame_);
            const Clock::time_point submitted = Clock::now();
            window_->swap();
            const Clock::time_point swapped = Clock::now();
            renderer_->finish();
            const Clock::time_point finished = Clock::now();
            frameMs.push_back(msBetween(now, finished));
            phases.push_back({msBetween(now, updated), msBetween(updated, built),
                              msBetween(built, submitted), msBetween(submitted, swapped),
                              msBetween(swapped, finished), threadCpuMs() - cpuStart, 0.0, 0.0});
            drawCalls += renderer_->stats().drawCalls;
            triangles += renderer_->stats().triangles;
            double run = 0.0, wait = 0.0;
            others.read(run, wait);
            phases.back().othersRun = run - othersRun;
            phases.back().othersWait = wait - othersWait;
            othersRun = run;
            othersWait = wait;
        }
        if (frameMs.empty()) frameMs.push_back(0.0);
        std::vector<double> sorted = frameMs;
        std::sort(sorted.begin(), sorted.end());
        double total = 0.0;
        for (double ms : frameMs) total += ms;
        const double mean = total / static_cast<double>(frameMs.size());
        const size_t p99 =
            std::min(sorted.size() - 1, static_cast<size_t>(std::ceil(0.99 * sorted.size())) - 1);
        char line[512];
        std::snprintf(line, sizeof line,
                      "bench-render: scene %s, %dx%d, %zu frames in %.2f s, mean %.2f ms "
                      "(%.0f fps), p99 %.2f ms (engine update %.2f ms of the mean), %.1f draw "
                      "calls/frame, %.0f triangles/frame, %d meshes, %d particles, %d objects, "
                      "render scale %.2f "
                      "(%s, %s)\n",
                      engine_.scene() ? engine_.scene()->name().c_str() : "none", width_, height_,
                      frameMs.size(), secondsSince(begin), mean, mean > 0 ? 1000.0 / mean : 0.0,
                      sorted[p99], updateMs / static_cast<double>(frameMs.size()),
                      static_cast<double>(drawCalls) / frameMs.size(),
                      static_cast<double>(triangles) / frameMs.size(),
                      sceneRenderer_.counts().meshes, sceneRenderer_.counts().particles,
                      sceneRenderer_.counts().objects, renderScale_, window_->videoDriver().c_str(),
                      renderer_->deviceName().c_str());
        std::cout << line << std::flush;
        printPhases(frameMs, phases);
        return 0;
    }

    // Where the slowest frames go, against the typical ones: each part of the frame on this
    // thread (the game, building the frame, handing it to the driver, the swap, and waiting
    // for the picture), this thread's processor time, and the other threads' (on a software
    // rasteriser its workers, which share the cores with this one) with how long they were
    // ready to run but had no core.
    static void printPhases(const std::vector<double>& frameMs,
                            const std::vector<BenchPhases>& phases) {
        if (phases.size() < 100) return;
        std::vector<size_t> order(frameMs.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(),
                  [&](size_t a, size_t b) { return frameMs[a] < frameMs[b]; });
        auto meanOf = [&](size_t from, size_t to) {
            BenchPhases sum{};
            double frame = 0.0;
            for (size_t k = from; k < to; ++k) {
                const BenchPhases& p = phases[order[k]];
                sum.update += p.update;
                sum.build += p.build;
                sum.submit += p.submit;
                sum.swap += p.swap;
                sum.finish += p.finish;
                sum.cpu += p.cpu;
                sum.othersRun += p.othersRun;
                sum.othersWait += p.othersWait;
                frame += frameMs[order[k]];
            }
            const double n = static_cast<double>(to - from);
            char text[320];
            std::snprintf(text, sizeof text,
                          "frame %.2f = update %.2f + build %.2f + submit %.2f + swap %.2f + "
                          "wait %.2f ms; CPU: this thread %.2f ms, the others %.2f ms, "
                          "and they waited %.2f ms for a core",
                          frame / n, sum.update / n, sum.build / n, sum.submit / n, sum.swap / n,
                          sum.finish / n, sum.cpu / n, sum.othersRun / n, sum.othersWait / n);
            return std::string(text);
        };
        const size_t n = order.size(), slow = n - std::max<size_t>(1, n / 100);
        std::cout << "bench-render: median frames (40-60 %): " << meanOf(n * 2 / 5, n * 3 / 5)
                  << "\nbench-render: slowest 1 %: " << meanOf(slow, n) << "\n"
                  << std::flush;
    }

    // The shell paused the game and ended the scene's fingers: the window ends every key and
    // virtual finger on the controls too, and the next frame (of no game time) delivers the
    // ends, so the controls are drawn released under the menu.
    void letGo() {
        letterbox_.clear();
        std::vector<TouchEvent> ends;
        mapper_.releaseAll(ends);
        for (const TouchEvent& t : ends) engine_.input().queue(t);
        letGoFrame_ = true;
        redraw_ = true;
    }

    // Keys and gamepad buttons while the menu is open: arrows or WASD move and change, Enter,
    // Space or the south button choose, Escape, the east button or Start resume.
    void navigateMenu(const InputEvent& e) {
        using shell::MenuKey;
        if (e.type == InputEventType::KeyDown) {
            switch (e.key) {
                case Key::Up:
                case Key::W:
                    shell_.navigate(MenuKey::Up);
                    break;
                case Key::Down:
                case Key::S:
                    shell_.navigate(MenuKey::Down);
                    break;
                case Key::Left:
                case Key::A:
                    shell_.navigate(MenuKey::Left);
                    break;
                case Key::Right:
                case Key::D:
                    shell_.navigate(MenuKey::Right);
                    break;
                case Key::Enter:
                case Key::Space:
                    if (!e.repeat) shell_.navigate(MenuKey::Activate);
                    break;
                case Key::Escape:
                    if (!e.repeat) shell_.navigate(MenuKey::Back);
                    break;
                default:
                    break;
            }
        } else if (e.type == InputEventType::GamepadButtonDown) {
            if (e.button == platform::GamepadButton::South) shell_.navigate(MenuKey::Activate);
            if (e.button == platform::GamepadButton::East ||
                e.button == platform::GamepadButton::Start)
                shell_.navigate(MenuKey::Back);
        } else if (e.type == InputEventType::GamepadAxis) {
            // The left stick steps once per push past half way, like a key.
            const bool vertical = e.axis == platform::GamepadAxis::LeftY;
            if (!vertical && e.axis != platform::GamepadAxis::LeftX) return;
            int& held = vertical ? padY_ : padX_;
            const int now = e.value > 0.5f ? 1 : e.value < -0.5f ? -1 : 0;
            if (now != 0 && now != held) {
                // The gamepad's y is up (the ControlMapper's convention).
                shell_.navigate(vertical ? (now > 0 ? MenuKey::Up : MenuKey::Down)
                                         : (now > 0 ? MenuKey::Right : MenuKey::Left));
            }
            held = now;
        }
        syncSettings();
    }

    // Settings the window itself applies: the frame-time figures, the render scale.
    void syncSettings() {
        if (overlay_.statsShown() != shell_.settings().showFrameTime) overlay_.toggleStats();
        showShellMessages();
    }

    void handleConsoleKey(const InputEvent& e) {
        std::string err;
        switch (e.key) {
            case Key::Enter: {
                const std::string line = overlay_.line();
                overlay_.line().clear();
                if (line.empty()) break;
                overlay_.addOutput("> " + line, secondsSince(started_));
                if (!console_.execute(line, err)) consoleOut_ << "error: " << err << "\n";
                flushConsoleOutput(true);
                break;
            }
            case Key::Backspace:
                popCharacter(overlay_.line());
                break;
            case Key::Escape:
            case Key::Backquote:
                overlay_.setConsoleOpen(false);
                window_->setTextInput(false);
                break;
            default:
                break;
        }
    }

    static bool isFinger(const InputEvent& e) {
        return e.type == InputEventType::FingerDown || e.type == InputEventType::FingerMove ||
               e.type == InputEventType::FingerUp || e.type == InputEventType::FingerCancel;
    }

    // False when the game should end.
    bool handleEvents() {
        // Events a paused wait already took are handled here, not fetched again.
        if (!pendingEvents_) window_->pollEvents(events_);
        pendingEvents_ = false;
        touches_.clear();
        for (const InputEvent& e : events_) {
            switch (e.type) {
                case InputEventType::Quit:
                    return false;
                case InputEventType::FocusLost:
                    shell_.pause();
                    continue;
                case InputEventType::FocusGained:
                    // The player resumes when ready, not the instant the window comes back.
                case InputEventType::WindowExposed:
                case InputEventType::WindowResized:
                    redraw_ = true;
                    continue;
                case InputEventType::TextInput:
                    if (overlay_.consoleOpen())
                        for (char c : e.text)
                            if (c != '`') overlay_.line() += c;
                    continue;
                case InputEventType::KeyDown:
                    if (e.key == Key::F11 && !e.repeat) {
                        window_->toggleFullscreen();
                        continue;
                    }
                    if (e.key == Key::F3 && !e.repeat) {
                        Settings s = shell_.settings();
                        s.showFrameTime = !s.showFrameTime;
                        std::string err;
                        (void)shell_.changeSettings(s, err);
                        syncSettings();
                        continue;
                    }
                    if (overlay_.consoleOpen()) {
                        handleConsoleKey(e);
                        continue;
                    }
                    if (e.key == Key::Backquote && !e.repeat) {
                        overlay_.setConsoleOpen(true);
                        window_->setTextInput(true);
                        continue;
                    }
                    if (!shell_.paused() && e.key == Key::Escape && !e.repeat) {
                        shell_.pause();
                        continue;
                    }
                    break;
                case InputEventType::GamepadButtonDown:
                    // Start clicks the title's or the game-over's button where one shows, and
                    // pauses the game where none does.
                    if (!shell_.paused() && e.button == platform::GamepadButton::Start &&
                        !mapper_.canClick()) {
                        shell_.pause();
                        continue;
                    }
                    break;
                default:
                    break;
            }
            if (shell_.paused() && !isFinger(e)) {
                navigateMenu(e);
                continue;
            }
            // Fingers (and the mouse) reach the menu as they reach the game: the shell takes
            // those that land on it as they are queued.
            InputEvent mapped = e;
            if (letterbox_.map(mapped)) mapper_.handle(mapped, touches_);
        }
        if (!shell_.paused()) mapper_.update(touches_);
        const std::vector<TouchEvent> touches = touches_;
        touches_.clear();
        for (const TouchEvent& t : touches) engine_.input().queue(t);
        syncSettings();
        if (shell_.paused() && !events_.empty()) redraw_ = true;  // the console, a resize, the menu
        return true;
    }

  public:
    // One frame of play: input, the engine's update, drawing. False when the game should end.
    // A paused game runs no engine frame and draws the pause screen only when it changed.
    bool playFrame() {
        if (!handleEvents()) return false;
        if (window_->contextWasReset()) {
            if (!restartRenderer()) return false;
            redraw_ = true;
        }
        if (shell_.paused()) {
            if (letGoFrame_) {
                letGoFrame_ = false;
                engine_.frame(0.0f, 0.0f);
                flushConsoleOutput(true);
            }
            if (redraw_) {
                draw(true);
                window_->swap();
                redraw_ = false;
            }
            lastFrame_ = Clock::now();  // the pause is no frame time
            return true;
        }
        const Clock::time_point now = Clock::now();
        const double measured = std::chrono::duration<double>(now - lastFrame_).count();
        const float dt = std::min(static_cast<float>(measured), kMaxFrameTime);
        lastFrame_ = now;
        overlay_.addFrameTime(1000.0 * dt);
        if (shell_.settings().quality == render::RenderQuality::Auto) autoScale_.addFrame(measured);
        if (!portrait_) {
            followDrawableSize();
            engine_.frame(dt);
            flushConsoleOutput(true);
        }
        draw(true);
        window_->swap();
        return true;
    }

  private:
    bool restartRenderer() {
        renderer_.reset();
        std::string err;
        renderer_ = render::createGlRenderer(err);
        if (!renderer_) {
            printLogLine(LogLevel::Error, "renderer after the GL context came back: " + err);
            return false;
        }
        renderer_->setRenderScale(renderScale_);
        return true;
    }

    int play() {
        lastFrame_ = Clock::now();
#ifdef __EMSCRIPTEN__
        // The browser owns the loop: it calls one frame per display refresh, and the page
        // (with this game) lives on after main returns.
        emscripten_set_main_loop_arg(
            [](void* game) {
                if (!static_cast<WindowedGame*>(game)->playFrame()) emscripten_cancel_main_loop();
            },
            this, 0, false);
        return 0;
#else
        limiter_.configure(window_->refreshRate(), !window_->setVsync(true));
        while (playFrame()) {
            if (shell_.paused()) {
                // Nothing moves: sleep in the event queue until the player or the window
                // does something; the next frame handles what came.
                window_->waitEvents(events_, kPausedWaitMs);
                pendingEvents_ = true;
                continue;
            }
            const double wait = limiter_.delay(secondsSince(started_));
            if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
        return 0;
#endif
    }

    Engine& engine_;
    WindowedOptions options_;
    std::unique_ptr<platform::Window> window_;
    std::unique_ptr<render::Renderer> renderer_;
    SceneRenderer sceneRenderer_;
    input::ControlMapper mapper_;
    input::LetterboxInput letterbox_;
    shell::DevOverlay overlay_;
    std::ostringstream consoleOut_;
    Console console_;
    render::RenderFrame frame_;
    std::vector<InputEvent> events_;
    std::vector<TouchEvent> touches_;
    Clock::time_point started_;
    Clock::time_point lastFrame_;
    int width_ = 1, height_ = 1;  // the viewport's pixels
    std::string storeMessage_;    // why the settings are not kept, if they are not
    shell::GameShell shell_;
    bool letGoFrame_ = false;  // the pause's frame of no game time is still to come
    int padX_ = 0, padY_ = 0;  // the left stick's last step in the menu (-1, 0, 1)
    render::AutoRenderScale autoScale_;
    bool redraw_ = false;         // the paused screen must be drawn again
    bool pendingEvents_ = false;  // events_ holds what a paused wait returned
    shell::FrameLimiter limiter_;
    bool portrait_ = false;  // the drawable is taller than wide: no game time, the prompt shows
    float renderScale_ = 1.0f;
};

}  // namespace

int runWindowed(Engine& engine, const WindowedOptions& options) {
#ifdef __EMSCRIPTEN__
    // Outlives this call: the browser's main loop plays it frame by frame until the page
    // closes.
    auto* game = new WindowedGame(engine, options);
    return game->run();
#else
    WindowedGame game(engine, options);
    return game.run();
#endif
}

}  // namespace sb
