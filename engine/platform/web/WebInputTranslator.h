#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/HeldPointers.h"
#include "engine/platform/InputEvent.h"

namespace sb::platform::web {

// A DOM key's physical code ("KeyW", "ArrowUp", "Backquote") as the engine's key.
Key keyFromDomCode(std::string_view code);

// The browser's pointer and key events as the engine's input, without the browser: the window
// feeds it what emscripten/html5.h reports, the tests feed it directly.
class WebInputTranslator {
  public:
    // Pointer positions arrive in CSS pixels from the canvas's top-left corner; the canvas's
    // backing store is larger by the device pixel ratio.
    struct Metrics {
        double cssWidth = 1, cssHeight = 1;
        int canvasWidth = 1, canvasHeight = 1;
    };

    enum class Phase : uint8_t { Down, Move, Up, Cancel };

    void touch(Phase phase, int64_t id, double cssX, double cssY, const Metrics& m,
               std::vector<InputEvent>& out);
    // The left button only; the mouse acts as finger kMouseFingerId.
    void mouse(Phase phase, int button, double cssX, double cssY, const Metrics& m,
               std::vector<InputEvent>& out);
    // `key` is the DOM key value: a printable one becomes TextInput while text input is on
    // (ctrl, alt or meta held means a shortcut, not text).
    void key(bool down, std::string_view code, std::string_view key, bool repeat, bool modifier,
             bool textInput, std::vector<InputEvent>& out);
    // Focus and visibility together: hidden or blurred is one FocusLost, which first lifts
    // every finger and the mouse as cancelled (their lift may never arrive).
    void setFocused(bool focused, bool visible, std::vector<InputEvent>& out);
    void resized(int canvasWidth, int canvasHeight, std::vector<InputEvent>& out);

  private:
    HeldPointers held_;
    bool active_ = true;
};

}  // namespace sb::platform::web
