/*
 * Runs one console line: it is trimmed, split into words and matched by its first word against the
 * built-in table and then the commands added to this console. The handler found gets a CommandCall
 * that refers to the engine, the output, the words and err. Handlers report by returning false,
 * and execute supplies the usage text when they leave err empty.
 */
#include "engine/console/Console.h"

#include <algorithm>
#include <ostream>

#include "engine/console/ConsoleArgs.h"
#include "engine/core/Engine.h"

namespace sb {

namespace {

// help: one line per command, its usage and what it does.
bool help(CommandCall& c) {
    if (c.words.size() != 1) return false;
    std::vector<const ConsoleCommand*> all;
    for (const ConsoleCommand& command : Console::commands()) all.push_back(&command);
    if (c.added)
        for (const ConsoleCommand& command : *c.added) all.push_back(&command);
    // Pads each usage to the longest plus two spaces: with a longest of 10, a usage of 4
    // characters gets 10 + 2 - 4 = 8 spaces.
    size_t width = 0;
    for (const ConsoleCommand* command : all) width = std::max(width, command->usage.size());
    for (const ConsoleCommand* command : all)
        c.out << command->usage << std::string(width + 2 - command->usage.size(), ' ')
              << command->help << "\n";
    return true;
}

std::vector<ConsoleCommand> makeTable() {
    std::vector<ConsoleCommand> table;
    table.push_back({"help", "help", "list every command with its usage", help});
    addSceneCommands(table);
    addFieldCommands(table);
    addInputCommands(table);
    addReportCommands(table);
    return table;
}

}  // namespace

Scene* CommandCall::needScene() const {
    Scene* s = engine.scene();
    if (!s) err = words[0] + ": no scene is loaded";
    return s;
}

Console::Console(Engine& engine, std::ostream& out) : engine_(engine), out_(out) {
}

const std::vector<ConsoleCommand>& Console::commands() {
    // Built on the first call and shared by every console; added commands stay in their own
    // console's extra_.
    static const std::vector<ConsoleCommand> table = makeTable();
    return table;
}

bool Console::execute(const std::string& rawLine, std::string& err) {
    std::string line = rawLine;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    // Past this check the line holds a non-blank character, so splitWords returns at least one
    // word and words[0] exists.
    if (first == std::string::npos || line[first] == '#') return true;
    const std::vector<std::string> words = splitWords(line);
    const ConsoleCommand* found = nullptr;
    const std::vector<ConsoleCommand>* tables[] = {&commands(), &extra_};
    // The first match is kept, so a built-in command wins over an added one of the same name.
    for (const std::vector<ConsoleCommand>* table : tables)
        for (const ConsoleCommand& c : *table)
            if (!found && c.name == words[0]) found = &c;
    if (!found) {
        err = "unknown command '" + words[0] + "' (help lists the commands)";
        return false;
    }
    // Cleared so that an empty err after the run can only mean that the handler gave no reason.
    err.clear();
    CommandCall call{engine_, out_, dt_, words, err, &extra_};
    if (found->run(call)) return true;
    if (err.empty()) err = "usage: " + found->usage;
    return false;
}

}  // namespace sb
