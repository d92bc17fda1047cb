#pragma once
// The console: one command a line, against a running engine. The headless
// runner, the tests and the in-game console all use this interpreter.
//
// The commands are a table (ConsoleCommand.h): each has a name, its usage, a
// line of help and a handler; `help` prints them all. The groups live in
// SceneCommands, FieldCommands, InputCommands and ReportCommands.
//
// PATH is OBJ.COMPONENT.FIELD (FIELD may also be "enabled": the component's
// switch), OBJ.active, OBJ.tag, OBJ.position or OBJ.rotation;
// OBJ is an active object's name (the first found), a path "A/B/C" from the
// scene's roots, or "@NAME" for the template NAME. Screen pixels have their
// origin at the bottom left, y up, as the interface lays out. Input made here
// (touches, pointers, contacts) is handled in the next frame.
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/console/ConsoleCommand.h"

namespace sb {

class Engine;

class Console {
  public:
    Console(Engine& engine, std::ostream& out);

    // Frame time of `frames` and `seconds` (seconds).
    void setFrameTime(float dt) { dt_ = dt; }
    float frameTime() const { return dt_; }

    // Runs one line. Blank lines and lines starting with '#' do nothing.
    // False, with err, for an unknown command or a bad argument.
    bool execute(const std::string& line, std::string& err);

    // Every command, in the order `help` lists them.
    static const std::vector<ConsoleCommand>& commands();

    // A command of the program around the engine (the pause menu's `menu` and `settings`):
    // this console runs it and `help` lists it after the engine's own.
    void addCommand(ConsoleCommand command) { extra_.push_back(std::move(command)); }
    const std::vector<ConsoleCommand>& addedCommands() const { return extra_; }

  private:
    Engine& engine_;
    std::ostream& out_;
    float dt_ = 1.0f / 60.0f;
    std::vector<ConsoleCommand> extra_;
};

}  // namespace sb
