#include "engine/settings/WebSettingsStore.h"

#include "engine/settings/SettingsJson.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <cstdlib>

namespace {

// clang-format off: it would split the script's operators.
// localStorage may be missing or refuse (a private window, a full quota): both read as
// nothing kept and a failed write, never an exception into the game.
EM_JS(char*, sbSettingsRead, (const char* key), {
    try {
        const text = window.localStorage.getItem(UTF8ToString(key));
        if (text == null) return 0;
        const size = lengthBytesUTF8(text) + 1;
        const out = _malloc(size);
        stringToUTF8(text, out, size);
        return out;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, sbSettingsWrite, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});

// clang-format on
}  // namespace
#endif

namespace sb {

bool WebSettingsStore::load(Settings& out, std::string& problem) {
    problem.clear();
    out = Settings{};
#ifdef __EMSCRIPTEN__
    char* raw = sbSettingsRead(kKey);
    if (!raw) return true;
    const std::string text = raw;
    std::free(raw);
    std::string what;
    if (settingsFromJson(text, out, what)) return true;
    problem = where() + ": " + what + "; the defaults are used and kept in its place";
    std::string err;
    if (!save(out, err)) problem += " (" + err + ")";
    return false;
#else
    return true;
#endif
}

bool WebSettingsStore::save(const Settings& s, std::string& err) {
    err.clear();
#ifdef __EMSCRIPTEN__
    if (sbSettingsWrite(kKey, settingsToJson(s).c_str())) return true;
    err = "the browser refused to store " + where();
    return false;
#else
    (void)s;
    err = "no browser storage outside the page";
    return false;
#endif
}

}  // namespace sb
