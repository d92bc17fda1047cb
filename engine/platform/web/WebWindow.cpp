// The browser's window: the page's canvas (#canvas) with a WebGL 2 context, and the input that
// reaches it through emscripten/html5.h. The page lays the canvas out (it fills the screen);
// this keeps the canvas's pixels at its CSS size times the device pixel ratio.
#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

#include "engine/platform/Window.h"
#include "engine/platform/web/WebInputTranslator.h"

namespace sb::platform {

namespace {

constexpr const char* kCanvas = "#canvas";

// Every GL object name made on a lost context names nothing on the restored one: the tables
// Emscripten keeps from names to WebGL objects are emptied (names are never reused), so the
// old renderer's deletes, when it is replaced, do nothing instead of asking WebGL to delete
// another context's objects.
// clang-format off (JavaScript)
EM_JS(void, forgetLostObjects, (), {
    [
        'buffers', 'programs', 'framebuffers', 'renderbuffers', 'textures', 'shaders', 'vaos',
        'queries', 'samplers', 'transformFeedbacks', 'syncs'
    ]
        .forEach(function(table) {
            var t = GL[table];
            if (!t) return;
            for (var i = 0; i < t.length; ++i) t[i] = null;
        });
});
// clang-format on
using Phase = web::WebInputTranslator::Phase;

class WebWindow final : public Window {
  public:
    ~WebWindow() override {
        if (context_) emscripten_webgl_destroy_context(context_);
    }

    bool open(const WindowConfig& /*config*/, std::string& err) override {
        EmscriptenWebGLContextAttributes attrs;
        emscripten_webgl_init_context_attributes(&attrs);
        attrs.majorVersion = 2;
        attrs.minorVersion = 0;
        attrs.alpha = false;
        attrs.antialias = true;
        attrs.depth = true;
        attrs.stencil = false;
        // readPixels() runs inside the frame's callback, before the browser takes the frame.
        attrs.preserveDrawingBuffer = false;
        context_ = emscripten_webgl_create_context(kCanvas, &attrs);
        if (context_ <= 0) {
            err = "this browser has no WebGL 2 (the game needs it)";
            return false;
        }
        emscripten_webgl_make_context_current(context_);
        followCssSize();
        listen();
        return true;
    }

    void pollEvents(std::vector<InputEvent>& events) override {
        if (followCssSize()) {
            translator_.resized(width_, height_, pending_);
            // A phone turned upright cannot be played: the game pauses as for a hidden page,
            // and turned back, it waits on its pause screen for the player instead of
            // carrying on under the thumbs' feet.
            const bool portrait = height_ > width_;
            if (portrait != portrait_) {
                portrait_ = portrait;
                followActivity();
            }
        }
        events.swap(pending_);
        pending_.clear();
    }

    void swap() override {}  // the browser shows the frame when the main loop's callback returns

    DrawableSize drawableSize() const override { return {width_, height_}; }

    void toggleFullscreen() override {
        EM_ASM({
            if (document.fullscreenElement) {
                document.exitFullscreen().catch(function(){});
            } else if (document.documentElement.requestFullscreen) {
                document.documentElement.requestFullscreen({navigationUI : 'hide'})
                    .catch(function(){});
            }
        });
    }

    bool setVsync(bool on) override { return on; }  // the browser paces frames to the display
    void setTextInput(bool on) override { textInput_ = on; }

    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override {
        width = width_;
        height = height_;
        rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return glGetError() == GL_NO_ERROR;
    }

    std::string videoDriver() const override { return "html5 canvas, WebGL 2"; }

    bool contextWasReset() override {
        const bool reset = contextReset_;
        contextReset_ = false;
        return reset;
    }

  private:
    // True when the canvas's pixel size changed (a resize, a turn of the phone, a new zoom).
    bool followCssSize() {
        double cssW = 0, cssH = 0;
        emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
        const double ratio = emscripten_get_device_pixel_ratio();
        metrics_.cssWidth = std::max(1.0, cssW);
        metrics_.cssHeight = std::max(1.0, cssH);
        const int w = std::max(1, static_cast<int>(std::lround(metrics_.cssWidth * ratio)));
        const int h = std::max(1, static_cast<int>(std::lround(metrics_.cssHeight * ratio)));
        metrics_.canvasWidth = w;
        metrics_.canvasHeight = h;
        if (w == width_ && h == height_) return false;
        emscripten_set_canvas_element_size(kCanvas, w, h);
        width_ = w;
        height_ = h;
        return true;
    }

    void listen() {
        emscripten_set_touchstart_callback(kCanvas, this, true, onTouch);
        emscripten_set_touchmove_callback(kCanvas, this, true, onTouch);
        emscripten_set_touchend_callback(kCanvas, this, true, onTouch);
        emscripten_set_touchcancel_callback(kCanvas, this, true, onTouch);
        emscripten_set_mousedown_callback(kCanvas, this, true, onMouse);
        // Moves and lifts outside the canvas still belong to a held button.
        emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, onMouse);
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, onMouse);
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onKey);
        emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onKey);
        emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onFocus);
        emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onFocus);
        emscripten_set_visibilitychange_callback(this, true, onVisibility);
        emscripten_set_webglcontextlost_callback(kCanvas, this, true, onContextLost);
        emscripten_set_webglcontextrestored_callback(kCanvas, this, true, onContextRestored);
    }

    static WebWindow& self(void* data) { return *static_cast<WebWindow*>(data); }

    // The game is played while the page is focused, visible, landscape, and has its context.
    void followActivity() {
        translator_.setFocused(focused_ && !portrait_ && !contextLost_, visible_, pending_);
    }

    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* data) {
        WebWindow& w = self(data);
        const Phase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? Phase::Down
                            : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Phase::Move
                            : type == EMSCRIPTEN_EVENT_TOUCHEND  ? Phase::Up
                                                                 : Phase::Cancel;
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            if (!t.isChanged) continue;
            w.translator_.touch(phase, t.identifier, t.targetX, t.targetY, w.metrics_, w.pending_);
        }
        // A lift is a user gesture the browser accepts for fullscreen, and phones hide
        // their bars only then: the first one takes the page fullscreen.
        if (phase == Phase::Up && !w.fullscreenAsked_) {
            w.fullscreenAsked_ = true;
            EM_ASM({
                var page = document.documentElement;
                if (!document.fullscreenElement && page.requestFullscreen)
                    page.requestFullscreen({navigationUI : 'hide'})
                        .then(function() {
                            if (screen.orientation && screen.orientation.lock)
                                return screen.orientation.lock('landscape');
                        })
                        .catch(function(){});
            });
        }
        return true;  // no scrolling, zooming or emulated mouse events
    }

    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* data) {
        WebWindow& w = self(data);
        const Phase phase = type == EMSCRIPTEN_EVENT_MOUSEDOWN   ? Phase::Down
                            : type == EMSCRIPTEN_EVENT_MOUSEMOVE ? Phase::Move
                                                                 : Phase::Up;
        // Document-wide events carry document coordinates; the canvas fills the page, but
        // take its offset out all the same.
        double x = e->targetX, y = e->targetY;
        if (phase != Phase::Down) {
            x = e->clientX - w.canvasLeft();
            y = e->clientY - w.canvasTop();
        }
        w.translator_.mouse(phase, e->button, x, y, w.metrics_, w.pending_);
        return phase == Phase::Down;
    }

    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
        WebWindow& w = self(data);
        const bool modifier = e->ctrlKey || e->altKey || e->metaKey;
        w.translator_.key(type == EMSCRIPTEN_EVENT_KEYDOWN, e->code, e->key, e->repeat, modifier,
                          w.textInput_, w.pending_);
        // The game's keys (and typing in its console) are its own; the browser keeps its
        // shortcuts.
        return !modifier && (w.textInput_ || web::keyFromDomCode(e->code) != Key::Other);
    }

    static EM_BOOL onFocus(int type, const EmscriptenFocusEvent*, void* data) {
        WebWindow& w = self(data);
        w.focused_ = type == EMSCRIPTEN_EVENT_FOCUS;
        w.followActivity();
        return false;
    }

    static EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
        WebWindow& w = self(data);
        w.visible_ = !e->hidden;
        w.followActivity();
        return false;
    }

    static EM_BOOL onContextLost(int, const void*, void* data) {
        WebWindow& w = self(data);
        w.contextLost_ = true;
        w.followActivity();
        return true;  // asks the browser to restore the context
    }

    static EM_BOOL onContextRestored(int, const void*, void* data) {
        WebWindow& w = self(data);
        emscripten_webgl_make_context_current(w.context_);
        forgetLostObjects();
        w.contextLost_ = false;
        w.contextReset_ = true;
        w.followActivity();
        return true;
    }

    double canvasLeft() const {
        return EM_ASM_DOUBLE(
            { return document.getElementById('canvas').getBoundingClientRect().left; });
    }
    double canvasTop() const {
        return EM_ASM_DOUBLE(
            { return document.getElementById('canvas').getBoundingClientRect().top; });
    }

    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    web::WebInputTranslator translator_;
    web::WebInputTranslator::Metrics metrics_;
    std::vector<InputEvent> pending_;
    int width_ = 0, height_ = 0;
    bool textInput_ = false;
    bool focused_ = true, visible_ = true;
    bool fullscreenAsked_ = false;
    bool portrait_ = false;
    bool contextLost_ = false;
    bool contextReset_ = false;
};

}  // namespace

std::unique_ptr<Window> createWebWindow() {
    return std::make_unique<WebWindow>();
}

}  // namespace sb::platform
