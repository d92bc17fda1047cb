#pragma once
// One console command: its name, how it is written, what it does, and its handler.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace sb {

class Engine;
class Scene;
struct ConsoleCommand;

// What a handler works with: the engine, where results go, the line split into words
// (words[0] is the command's name) and where an error is written.
struct CommandCall {
    Engine& engine;
    std::ostream& out;
    float frameTime;  // seconds per frame of `frames` and `seconds`
    const std::vector<std::string>& words;
    std::string& err;
    // The commands the program added to this console (Console::addCommand), or null.
    const std::vector<ConsoleCommand>* added = nullptr;

    // The running scene, or null with an error saying the command needs one.
    Scene* needScene() const;
};

struct ConsoleCommand {
    std::string name;
    std::string usage;  // the command as written, arguments in capitals, optional ones in [ ]
    std::string help;   // one line
    // False, with call.err set, for a bad argument or a failed action. A handler that
    // leaves err empty gets "usage: USAGE".
    std::function<bool(CommandCall& call)> run;
};

// Each group of commands adds its own to the table, in the order `help` lists them.
void addSceneCommands(std::vector<ConsoleCommand>& table);
void addFieldCommands(std::vector<ConsoleCommand>& table);
void addInputCommands(std::vector<ConsoleCommand>& table);
void addReportCommands(std::vector<ConsoleCommand>& table);

}  // namespace sb
