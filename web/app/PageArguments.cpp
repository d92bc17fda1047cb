/*
 * Walks argv once, checking each value before storing it in the result, and stops at the first bad
 * argument with a message. Script paths go through a separate check that ends by looking at the
 * file system. Text quoted from the input passes through one helper that masks control characters
 * and limits its length.
 */
#include "web/app/PageArguments.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace sb {

namespace {

constexpr size_t kMaxNameLength = 64;

bool isSceneName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    for (char c : name) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

// A printable form of what the address held, for the error, cut to a readable length.
std::string shown(std::string_view value) {
    std::string out;
    for (char c : value.substr(0, kMaxNameLength)) {
        // Without the unsigned cast, bytes from 0x80 up could be negative where char is signed,
        // and UTF-8 letters would turn into '?'.
        const auto u = static_cast<unsigned char>(c);
        out += u < 0x20 || u == 0x7F ? '?' : c;
    }
    if (value.size() > kMaxNameLength) out += "...";
    return out;
}

}  // namespace

// Works in three steps: the first folder must be a packed one, every segment must be plain, and
// the file must exist. The text checks come before stat, so a path outside the folders is refused
// without touching the file system.
bool isPackedFile(const std::string& path, std::string& err) {
    std::string_view rest = path;
    // Only one slash is dropped: "//scenes/a.txt" still starts with a slash and fails the folder
    // test.
    if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    bool inside = false;
    for (const char* folder : kPackedFolders) {
        const std::string_view f = folder;
        // The size test keeps the index f.size() in range, and the slash after the name stops
        // "scenes2/a.txt" from passing as "scenes".
        if (rest.size() > f.size() && rest.substr(0, f.size()) == f && rest[f.size()] == '/')
            inside = true;
    }
    // A NUL would end the C string given to stat early, so the name looked up would differ from
    // the one checked here.
    if (!inside || path.find('\0') != std::string::npos) {
        err =
            "--script reads only the files packed with the page (under scenes/, assets/ or "
            "bench/), not '" +
            shown(path) + "'";
        return false;
    }
    size_t start = 0;
    // The <= lets a trailing slash show up as an empty last segment: for "scenes/" the second
    // round starts at 7, equal to the size, and is refused. Without a trailing slash, start ends
    // one past the size and the loop stops.
    while (start <= rest.size()) {
        const size_t end = std::min(rest.find('/', start), rest.size());
        const std::string_view segment = rest.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") {
            err = "--script needs a plain path inside the page's files, not '" + shown(path) + "'";
            return false;
        }
        start = end + 1;
    }
    struct stat info {};
    // The path has no leading slash here, so it is resolved from the working directory; S_ISREG
    // refuses folders.
    if (stat(std::string(rest).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        err = "--script: no file '" + shown(path) + "' is packed with the page";
        return false;
    }
    return true;
}

// Fields are stored as their arguments are accepted, so after a false return the result may be
// partly filled. A repeated option overwrites its earlier value, but a bare --autopilot leaves an
// earlier kind in place.
bool parsePageArguments(int argc, const char* const* argv, PageArguments& out, std::string& err) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--autopilot") {
            out.autopilot = true;
            // ?--autopilot=skilled arrives as "--autopilot skilled"; a bare --autopilot is the
            // expert. The word is only shape-checked here: the game knows the player models.
            if (hasValue && std::string_view(argv[i + 1]).substr(0, 2) != "--") {
                const std::string kind = argv[++i];
                if (!isSceneName(kind)) {
                    err = "--autopilot takes a player model's name, not '" + shown(kind) + "'";
                    return false;
                }
                out.autopilotKind = kind;
            }
        } else if (a == "--seed") {
            if (!hasValue) {
                err = "page argument --seed needs a value (--seed=...)";
                return false;
            }
            const std::string v = argv[++i];
            char* end = nullptr;
            const unsigned long long seed = std::strtoull(v.c_str(), &end, 10);
            // strtoull accepts a minus sign and wraps the value, hence the test on the first
            // character. Overflow returns the largest 64-bit value, which the range test refuses,
            // and *end catches trailing text such as "12x".
            if (v.empty() || v.front() == '-' || *end != '\0' || seed > 0xFFFFFFFFull) {
                err = "--seed needs a whole number from 0 to 4294967295, not '" + shown(v) + "'";
                return false;
            }
            out.seed = static_cast<std::uint32_t>(seed);
        } else if (a == "--scene" || a == "--script" || a == "--bench-render" ||
                   a == "--render-scale") {
            if (!hasValue) {
                err = "page argument " + a + " needs a value (" + a + "=...)";
                return false;
            }
            const std::string v = argv[++i];
            if (a == "--scene") {
                if (!isSceneName(v)) {
                    err = "--scene needs a scene's name (letters, digits and '_'), not '" +
                          shown(v) + "'";
                    return false;
                }
                out.options.scene = v;
            } else if (a == "--script") {
                if (!isPackedFile(v, err)) return false;
                // The path check has already refused an empty value, so front() is valid. The
                // slash is dropped to store the same relative path that was checked.
                out.options.scriptPath = v.front() == '/' ? v.substr(1) : v;
            } else if (a == "--render-scale") {
                char* end = nullptr;
                const float scale = std::strtof(v.c_str(), &end);
                // Written as negated comparisons so that "nan", which strtof accepts, fails them;
                // the plain opposites would let it through.
                if (v.empty() || *end != '\0' || !(scale >= kLowestPageRenderScale) ||
                    !(scale <= 1.0f)) {
                    err = "--render-scale needs a number from 0.25 to 1, not '" + shown(v) + "'";
                    return false;
                }
                out.options.renderScale = scale;
            } else {
                char* end = nullptr;
                const float seconds = std::strtof(v.c_str(), &end);
                // The empty test is needed because strtof then stops at the terminator, just as
                // after a full number.
                if (v.empty() || *end != '\0' || !std::isfinite(seconds) || !(seconds > 0.0f) ||
                    seconds > kMaxPageBenchSeconds) {
                    err =
                        "--bench-render needs a number of seconds above 0 and at most 60, "
                        "not '" +
                        shown(v) + "'";
                    return false;
                }
                out.options.benchSeconds = seconds;
            }
        } else {
            err = "unknown page argument '" + shown(a) +
                  "' (known: --scene NAME, --script FILE, --autopilot[=KIND], --seed N, "
                  "--bench-render S, --render-scale F)";
            return false;
        }
    }
    return true;
}

}  // namespace sb
