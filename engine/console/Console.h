#pragma once
// The console: one command a line, against a running engine. The headless
// runner, the tests and the in-game console all use this interpreter.
//
//   load NAME                 load scene NAME as the game does
//   scene                     -> scene NAME
//   frames N                  run N frames of the frame time
//   seconds S                 run frames until S more seconds of game time passed
//   get PATH                  -> PATH = VALUE
//   set PATH VALUE
//   call OBJ.COMPONENT.OPERATION [ARG]
//   count NAME                -> count NAME = K (active objects of that name)
//   spawns NAME               -> spawns NAME = K (copies of template NAME since the load)
//   spawn NAME [at (x, y, z)]
//   contact OBJ TAG           a contact start from a collider tagged TAG, to OBJ
//   contact-all NAME TAG      ... to every active object of that name
//   touch down|move|up ID X Y           finger ID at screen pixel (X, Y)
//   pointer down|drag|up ELEMENT [ID] [at X Y]   finger ID aimed at an element
//   click ELEMENT             press and release on a button
//   sounds                    -> sound CLIP VOLUME, for each play since the last
//   log                       -> the errors logged since the last `log`
//   state                     -> one line of JSON
// PATH is OBJ.COMPONENT.FIELD (FIELD may also be "enabled": the component's
// switch), OBJ.active, OBJ.tag, OBJ.position or OBJ.rotation;
// OBJ is an active object's name (the first found), a path "A/B/C" from the
// scene's roots, or "@NAME" for the template NAME. Screen pixels have their
// origin at the bottom left, y up, as the interface lays out.
#include <iosfwd>
#include <string>

namespace sb {

class Engine;

class Console {
  public:
    Console(Engine& engine, std::ostream& out) : engine_(engine), out_(out) {}

    // Frame time of `frames` and `seconds` (seconds).
    void setFrameTime(float dt) { dt_ = dt; }
    float frameTime() const { return dt_; }

    // Runs one line. Blank lines and lines starting with '#' do nothing.
    // False, with err, for an unknown command or a bad argument.
    bool execute(const std::string& line, std::string& err);

  private:
    Engine& engine_;
    std::ostream& out_;
    float dt_ = 1.0f / 60.0f;
};

}  // namespace sb
