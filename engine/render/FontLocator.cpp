/*
 * Tries a fixed list of paths in order and returns the first that opens, or an empty string and a
 * message naming each.
 */
#include "engine/render/FontLocator.h"

#include <fstream>

namespace sb::render {

const std::vector<std::string>& fontCandidates() {
    static const std::vector<std::string> paths = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",
        "/usr/local/share/fonts/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/DejaVuSans.ttf",
        "assets/fonts/DejaVuSans.ttf",
    };
    return paths;
}

std::string findInterfaceFont(std::string& err) {
    for (const std::string& p : fontCandidates()) {
        // A file that exists but cannot be opened for reading is passed over too.
        if (std::ifstream(p, std::ios::binary).good()) return p;
    }
    // Replaces whatever err held; when a font is found, err is left untouched.
    err = "interface font DejaVuSans.ttf not found; tried:";
    for (const std::string& p : fontCandidates()) err += " " + p;
    err += " (install fonts-dejavu-core)";
    return {};
}

}  // namespace sb::render
