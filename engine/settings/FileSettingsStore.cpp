/*
 * Keeps the settings as JSON text in one file and chooses the desktop folder for it. Loading
 * begins from the defaults and ends in one of three ways: no file, a file that parses, or a broken
 * one that is moved aside and replaced through the store's own save. Saving goes through a
 * temporary file, so the real path changes only in the last step.
 */
#include "engine/settings/FileSettingsStore.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/settings/SettingsJson.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace sb {

namespace fs = std::filesystem;

std::string desktopSettingsFolder(const std::function<const char*(const char*)>& getenv) {
    const char* xdg = getenv("XDG_CONFIG_HOME");
    // An empty XDG_CONFIG_HOME fails the slash test too and falls through to HOME.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/stagebreak";
    const char* home = getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.config/stagebreak";
    return "";
}

bool FileSettingsStore::load(Settings& out, std::string& problem) {
    problem.clear();
    out = Settings{};
    std::error_code ec;
    if (!fs::exists(path(), ec)) return true;  // the first run
    std::ifstream file(path(), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    std::string what;
    // A failed open is caught here; an empty file opens fine and is turned down by the parser as
    // not JSON.
    if (!file) {
        what = "cannot be read";
    } else if (settingsFromJson(text.str(), out, what)) {
        return true;
    }
    problem = path() + ": " + what + "; the defaults are used";
    const std::string aside = path() + ".bad";
    fs::rename(path(), aside, ec);
    if (!ec) problem += " and the file was kept as " + aside;
    std::string err;
    // A failed parse leaves out at the defaults, so this writes defaults, not half-read values.
    if (!save(out, err)) problem += " (" + err + ")";
    return false;
}

bool FileSettingsStore::save(const Settings& s, std::string& err) {
    err.clear();
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        err = "cannot make the folder " + folder_ + ": " + ec.message();
        return false;
    }
    // The temporary name is this process's own, so two games closing at once do not write
    // into one temporary file.
#ifndef _WIN32
    const std::string temporary = path() + ".tmp" + std::to_string(::getpid());
#else
    const std::string temporary = path() + ".tmp";
#endif
    {
        // The enclosing block closes the stream before the sync and the rename.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << settingsToJson(s);
        file.flush();
        if (!file) {
            err = "cannot write " + temporary;
            file.close();
            fs::remove(temporary, ec);
            return false;
        }
    }
#ifndef _WIN32
    // The data reaches the disk before the rename makes it the settings.
    if (FILE* f = std::fopen(temporary.c_str(), "rb")) {
        ::fsync(fileno(f));
        std::fclose(f);
    }
#endif
    fs::rename(temporary, path(), ec);
    if (ec) {
        err = "cannot replace " + path() + ": " + ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace sb
