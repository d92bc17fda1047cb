// Made-up input, handled in the next frame as real input is: contact, contact-all,
// touch, pointer, click.
#include "engine/console/ConsoleArgs.h"
#include "engine/console/ConsoleCommand.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace sb {

namespace {

// Queued, not delivered now: a just-spawned object gets its start first, as with a
// contact from the physics world (see Engine.h).
bool contact(CommandCall& c) {
    // Serves both contact and contact-all; the command's name in w[0] decides which.
    const auto& w = c.words;
    if (w.size() != 3) return false;
    Scene* s = c.needScene();
    if (!s) return false;
    if (w[0] == "contact") {
        // A single contact accepts each form of reference the resolver knows, and fails when it
        // finds no object.
        GameObject* o = ConsoleResolver(c.engine).object(w[1], c.err);
        if (!o) return false;
        s->queueContact(*o, w[2]);
        return true;
    }
    // Here the argument is compared as a plain name, without paths or "@". When nothing matches,
    // the command still succeeds, having queued nothing.
    for (auto& o : s->objects())
        if (o->activeInHierarchy() && o->name() == w[1]) s->queueContact(*o, w[2]);
    return true;
}

bool touch(CommandCall& c) {
    const auto& w = c.words;
    float x = 0, y = 0;
    long long id = 0;
    // The word count is tested first, so the indexing here and in the next condition stays within
    // the list. Each refusal leaves err empty, which makes execute answer with the usage.
    const bool okKind = w.size() == 5 && (w[1] == "down" || w[1] == "move" || w[1] == "up");
    if (!okKind || !parseId(w[2], id) || !parseFiniteFloat(w[3], x) || !parseFiniteFloat(w[4], y))
        return false;
    TouchEvent e;
    e.kind = w[1] == "down"   ? TouchEvent::Kind::Down
             : w[1] == "move" ? TouchEvent::Kind::Move
                              : TouchEvent::Kind::Up;
    e.fingerId = id;
    e.position = {x, y};
    c.engine.input().queue(e);
    return true;
}

// pointer down|drag|up ELEMENT [ID] [at X Y] and click ELEMENT.
bool pointer(CommandCall& c) {
    const auto& w = c.words;
    const bool click = w[0] == "click";
    // Index of the element's name: 1 in "click Play", 2 in "pointer down Play".
    const size_t at = click ? 1 : 2;
    if (w.size() <= at || (!click && w[1] != "down" && w[1] != "drag" && w[1] != "up"))
        return false;
    if (!c.needScene()) return false;
    GameObject* element = ConsoleResolver(c.engine).object(w[at], c.err);
    if (!element) return false;
    // A click takes no ID of its own; for pointer this 0 is the default when none is written.
    long long id = click ? -100 : 0;
    // Without "at X Y" the event happens at the element's own position, with z dropped.
    glm::vec2 pos = glm::vec2(element->transform().position());
    // i is the next word to read. In "pointer down Play 2 at 10 20" it starts at 3, the ID moves
    // it to 4, and "at" with its two numbers moves it to 7, the number of words.
    size_t i = at + 1;
    if (!click && i < w.size() && w[i] != "at") {
        if (!parseId(w[i], id)) return false;
        ++i;
    }
    if (!click && i < w.size()) {
        if (w[i] != "at" || i + 3 != w.size() || !parseFiniteFloat(w[i + 1], pos.x) ||
            !parseFiniteFloat(w[i + 2], pos.y))
            return false;
        i += 3;
    }
    // Leftover words are refused: "click Play now" has three words, but i stands at 2.
    if (i != w.size()) return false;
    TouchEvent e;
    e.fingerId = id;
    e.position = pos;
    e.target.reset(element);
    // Both halves of a click are queued in this one call, press before release. Only the kind
    // changes between them, so finger, position and target agree.
    if (click) {
        e.kind = TouchEvent::Kind::Down;
        c.engine.input().queue(e);
        e.kind = TouchEvent::Kind::Up;
        c.engine.input().queue(e);
    } else {
        e.kind = w[1] == "down"   ? TouchEvent::Kind::Down
                 : w[1] == "drag" ? TouchEvent::Kind::Move
                                  : TouchEvent::Kind::Up;
        c.engine.input().queue(e);
    }
    return true;
}

}  // namespace

// contact and contact-all share a handler, as do pointer and click. Those handlers compare
// words[0] with the names given here, so renaming a command means changing its handler as well.
void addInputCommands(std::vector<ConsoleCommand>& table) {
    table.push_back({"contact", "contact OBJ TAG",
                     "in the next frame, a contact start from a collider tagged TAG, to OBJ",
                     contact});
    table.push_back({"contact-all", "contact-all NAME TAG",
                     "the same to every active object of that name", contact});
    table.push_back({"touch", "touch down|move|up ID X Y",
                     "finger ID at screen pixel (X, Y), origin bottom left, y up", touch});
    table.push_back({"pointer", "pointer down|drag|up ELEMENT [ID] [at X Y]",
                     "finger ID aimed at an interface element", pointer});
    table.push_back({"click", "click ELEMENT", "press and release on a button", pointer});
}

}  // namespace sb
