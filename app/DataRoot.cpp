/*
 * Probes candidate folders in a fixed order and stops at the first that holds both data folders.
 * Failed candidates collect in the caller's list, which the error message then prints one per
 * line.
 */
#include "app/DataRoot.h"

namespace sb {

namespace fs = std::filesystem;

namespace {

bool holdsData(const fs::path& dir) {
    // With the error code, a missing or unreadable folder counts as a no instead of throwing.
    std::error_code ec;
    return fs::is_directory(dir / "scenes", ec) && fs::is_directory(dir / "assets", ec);
}

}  // namespace

std::optional<std::string> findDataRoot(const DataRootSearch& search,
                                        std::vector<std::string>& looked) {
    auto tryDir = [&looked](const fs::path& dir) -> std::optional<std::string> {
        looked.push_back(dir.string());
        if (holdsData(dir)) return dir.string();
        return std::nullopt;
    };
    // A folder pointed at is the one meant: falling back elsewhere would hide the mistake.
    if (!search.asked.empty()) return tryDir(search.asked);
    if (!search.fromEnvironment.empty()) return tryDir(search.fromEnvironment);

    // A hit here returns "." and adds nothing to `looked`; only a miss is recorded.
    if (holdsData(search.current)) return std::string(".");
    looked.push_back(search.current.string());
    if (search.executable.empty()) return std::nullopt;
    const fs::path exeDir = search.executable.parent_path();
    for (fs::path dir = exeDir; !dir.empty(); dir = dir.parent_path()) {
        if (auto found = tryDir(dir)) return found;
        // Installed: PREFIX/bin/stagebreak with its data in PREFIX/share/stagebreak.
        if (dir == exeDir.parent_path())
            if (auto found = tryDir(dir / "share" / "stagebreak")) return found;
        // The root is its own parent, so without this break the climb would never end; a relative
        // path ends by becoming empty. For /opt/bin/stagebreak the tries are /opt/bin, /opt,
        // /opt/share/stagebreak, then /.
        if (dir == dir.root_path()) break;
    }
    return std::nullopt;
}

std::string dataRootNotFound(const std::vector<std::string>& looked) {
    std::string text = "cannot find the game's data (the folders scenes/ and assets/); looked in:";
    for (const std::string& dir : looked) text += "\n  " + dir;
    text += "\npoint the game at the folder that holds them with --data DIR or ";
    text += std::string(kDataEnvironmentVariable) + "=DIR";
    return text;
}

}  // namespace sb
