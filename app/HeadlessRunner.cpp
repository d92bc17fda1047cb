#include "app/HeadlessRunner.h"

#include <fstream>
#include <iostream>

#include "engine/console/Console.h"
#include "engine/core/Engine.h"

namespace sb {

int runHeadless(Engine& engine, const HeadlessOptions& options) {
    std::string err;
    if (!engine.loadSceneNow(options.scene, err)) {
        std::cerr << "error: " << err << "\n";
        return 2;
    }
    std::ifstream file;
    std::istream* in = &std::cin;
    if (!options.scriptPath.empty()) {
        file.open(options.scriptPath);
        if (!file) {
            std::cerr << "error: cannot open script " << options.scriptPath << "\n";
            return 2;
        }
        in = &file;
    }
    Console console(engine, std::cout);
    console.setFrameTime(options.frameTime);
    std::string line;
    int lineNumber = 0;
    while (std::getline(*in, line)) {
        ++lineNumber;
        if (!console.execute(line, err)) {
            std::cout.flush();
            std::cerr << "error: " << err;
            if (!options.scriptPath.empty())
                std::cerr << " (" << options.scriptPath << ":" << lineNumber << ")";
            std::cerr << "\n";
            return 2;
        }
    }
    std::cout.flush();
    return 0;
}

}  // namespace sb
