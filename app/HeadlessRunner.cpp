#include "app/HeadlessRunner.h"

#include <fstream>
#include <iostream>

#include "app/GameShellNames.h"
#include "app/shell/GameShell.h"
#include "engine/console/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/settings/SettingsStore.h"

namespace sb {

int runHeadless(Engine& engine, const HeadlessOptions& options) {
    // The pause button and menu are there as in the window, played by the console's touches;
    // the settings start from the defaults and are not kept, so a run never depends on what a
    // player chose.
    shell::GameShell shell(engine, std::make_unique<MemorySettingsStore>(), gameShellNames());
    std::string err;
    if (!engine.loadSceneNow(options.scene, err)) {
        printLogLine(LogLevel::Error, err);
        return 2;
    }
    std::ifstream file;
    std::istream* in = &std::cin;
    if (!options.scriptPath.empty()) {
        file.open(options.scriptPath);
        if (!file) {
            printLogLine(LogLevel::Error, "cannot open script " + options.scriptPath);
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
            if (!options.scriptPath.empty())
                err += " (" + options.scriptPath + ":" + std::to_string(lineNumber) + ")";
            printLogLine(LogLevel::Error, err);
            return 2;
        }
    }
    std::cout.flush();
    return 0;
}

}  // namespace sb
