#include "app/HeadlessRunner.h"

#include <fstream>
#include <iostream>

#include "app/GameShellNames.h"
#include "engine/console/Console.h"
#include "engine/core/Engine.h"
#include "engine/settings/SettingsStore.h"
#include "engine/view/GameShell.h"

namespace sb {

int runHeadless(Engine& engine, const HeadlessOptions& options) {
    // The pause button and menu are there as in the window, played by the console's touches;
    // the settings start from the defaults and are not kept, so a run never depends on what a
    // player chose.
    view::GameShell shell(engine, std::make_unique<MemorySettingsStore>(), gameShellNames());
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
    shell.addConsoleCommands(console);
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
