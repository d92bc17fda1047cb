#include "engine/console/Console.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <sstream>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/math/VectorMath.h"

namespace sb {

namespace {

// The console's references: "none", "@Template[/part]", a path "A/B" from the
// roots, or the name of an active object.
class ConsoleResolver : public RefResolver {
  public:
    explicit ConsoleResolver(Engine& e) : engine_(e) {}
    GameObject* object(std::string_view ref, std::string& err) const override {
        Scene* scene = engine_.scene();
        if (!scene) {
            err = "no scene is loaded";
            return nullptr;
        }
        std::string r(ref);
        if (!r.empty() && r[0] == '@') {
            std::string name = r.substr(1);
            std::string rest;
            if (size_t slash = name.find('/'); slash != std::string::npos) {
                rest = name.substr(slash + 1);
                name = name.substr(0, slash);
            }
            GameObject* root = scene->templateNamed(name).get();
            Transform* t = root ? root->transform().find(rest) : nullptr;
            if (!t) err = "no template '" + r.substr(1) + "'";
            return t ? &t->gameObject() : nullptr;
        }
        GameObject* o = r.find('/') != std::string::npos ? scene->findPath(r) : scene->find(r);
        if (!o) err = "no active object named '" + r + "'";
        return o;
    }
    Assets* assets() const override { return &engine_.assets(); }

  private:
    Engine& engine_;
};

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    int depth = 0;  // keep "(1, 2, 3)" together
    for (char c : line) {
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if ((c == ' ' || c == '\t') && depth <= 0) {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

std::string joinFrom(const std::vector<std::string>& w, size_t from) {
    std::string out;
    for (size_t i = from; i < w.size(); ++i) {
        if (i > from) out += ' ';
        out += w[i];
    }
    return out;
}

bool parseCount(const std::string& text, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (*end != '\0' || v < 0) return false;
    out = v;
    return true;
}

struct PathParts {
    GameObject* object = nullptr;
    std::string member;  // "active", "tag", "position", "rotation", or component name
    std::string field;   // for a component
    Component* component = nullptr;
};

bool splitPath(Engine& engine, const std::string& path, bool wantField, PathParts& out,
               std::string& err) {
    size_t dot = path.find('.');
    if (dot == std::string::npos || dot == 0) {
        err = "'" + path + "' is not OBJ.COMPONENT.FIELD";
        return false;
    }
    ConsoleResolver resolver(engine);
    out.object = resolver.object(path.substr(0, dot), err);
    if (!out.object) return false;
    std::string rest = path.substr(dot + 1);
    if (rest == "active" || rest == "tag" || rest == "position" || rest == "rotation") {
        out.member = rest;
        return true;
    }
    size_t dot2 = rest.find('.');
    if (dot2 == std::string::npos || dot2 == 0 || dot2 + 1 >= rest.size()) {
        err = "'" + path + "' is not OBJ.COMPONENT." + (wantField ? "FIELD" : "OPERATION");
        return false;
    }
    out.member = rest.substr(0, dot2);
    out.field = rest.substr(dot2 + 1);
    for (auto& c : out.object->components())
        if (c->type().name == out.member) {
            out.component = c.get();
            break;
        }
    if (!out.component) {
        err = "'" + out.object->name() + "' has no component " + out.member;
        return false;
    }
    return true;
}

std::string jsonEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) continue;
        out += c;
    }
    return out;
}

}  // namespace

bool Console::execute(const std::string& rawLine, std::string& err) {
    std::string line = rawLine;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') return true;
    std::vector<std::string> w = splitWords(line);
    const std::string& cmd = w[0];
    auto need = [&](size_t n, const char* usage) {
        if (w.size() != n) {
            err = std::string("usage: ") + usage;
            return false;
        }
        return true;
    };
    auto needScene = [&]() -> Scene* {
        Scene* s = engine_.scene();
        if (!s) err = cmd + ": no scene is loaded";
        return s;
    };
    ConsoleResolver resolver(engine_);

    if (cmd == "load") {
        if (!need(2, "load NAME")) return false;
        return engine_.loadSceneNow(w[1], err);
    }
    if (cmd == "scene") {
        if (!need(1, "scene")) return false;
        Scene* s = needScene();
        if (!s) return false;
        out_ << "scene " << s->name() << "\n";
        return true;
    }
    if (cmd == "frames") {
        long long n = 0;
        if (w.size() != 2 || !parseCount(w[1], n)) {
            err = "usage: frames N (N a whole number, 0 or more)";
            return false;
        }
        for (long long i = 0; i < n; ++i) engine_.frame(dt_);
        return true;
    }
    if (cmd == "seconds") {
        float s = 0.0f;
        if (w.size() != 2 || !parseFloatText(w[1], s) || s < 0.0f || !std::isfinite(s)) {
            err = "usage: seconds S (S a number of seconds, 0 or more)";
            return false;
        }
        const double until = engine_.time().time + s;
        while (engine_.time().time + kTimeEpsilon < until) engine_.frame(dt_);
        return true;
    }
    if (cmd == "get") {
        if (!need(2, "get OBJ.COMPONENT.FIELD")) return false;
        if (!needScene()) return false;
        PathParts p;
        if (!splitPath(engine_, w[1], true, p, err)) return false;
        std::string value;
        if (p.member == "active") {
            value = p.object->activeSelf() ? "true" : "false";
        } else if (p.member == "tag") {
            value = p.object->tag();
        } else if (p.member == "position") {
            value = FieldTraits<glm::vec3>::toText(p.object->transform().position());
        } else if (p.member == "rotation") {
            value = FieldTraits<glm::vec3>::toText(p.object->transform().eulerAngles());
        } else {
            const FieldInfo* f = p.component->type().field(p.field);
            if (f) {
                value = f->toText(*p.component);
            } else if (p.field == "enabled") {
                value = p.component->enabled() ? "true" : "false";
            } else {
                err = p.member + " has no field or property '" + p.field + "'";
                return false;
            }
        }
        out_ << w[1] << " = " << value << "\n";
        return true;
    }
    if (cmd == "set") {
        if (w.size() < 3) {
            err = "usage: set OBJ.COMPONENT.FIELD VALUE";
            return false;
        }
        if (!needScene()) return false;
        PathParts p;
        if (!splitPath(engine_, w[1], true, p, err)) return false;
        std::string value = joinFrom(w, 2);
        if (p.member == "active") {
            bool b = false;
            if (!FieldTraits<bool>::fromText(b, value, resolver, err)) return false;
            p.object->setActive(b);
        } else if (p.member == "tag") {
            p.object->setTag(value);
        } else if (p.member == "position" || p.member == "rotation") {
            glm::vec3 v;
            if (!FieldTraits<glm::vec3>::fromText(v, value, resolver, err)) return false;
            if (p.member == "position")
                p.object->transform().setPosition(v);
            else
                p.object->transform().setRotation(math::fromEuler(v));
        } else {
            const FieldInfo* f = p.component->type().field(p.field);
            if (!f && p.field == "enabled") {
                bool b = false;
                if (!FieldTraits<bool>::fromText(b, value, resolver, err)) return false;
                p.component->setEnabled(b);
                return true;
            }
            if (!f) {
                err = p.member + " has no field '" + p.field + "'";
                return false;
            }
            if (f->readOnly) {
                err = p.member + "." + p.field + " is read-only";
                return false;
            }
            if (!f->fromText(*p.component, value, resolver, err)) return false;
        }
        return true;
    }
    if (cmd == "call") {
        if (w.size() < 2 || w.size() > 3) {
            err = "usage: call OBJ.COMPONENT.OPERATION [ARG]";
            return false;
        }
        if (!needScene()) return false;
        PathParts p;
        if (!splitPath(engine_, w[1], false, p, err)) return false;
        if (!p.component) {
            err = "'" + w[1] + "' is not OBJ.COMPONENT.OPERATION";
            return false;
        }
        const OperationInfo* op = p.component->type().operation(p.field);
        if (!op) {
            err = p.member + " has no operation '" + p.field + "'";
            return false;
        }
        return op->call(*p.component, w.size() == 3 ? w[2] : "", err);
    }
    if (cmd == "count" || cmd == "spawns") {
        if (!need(2, cmd == "count" ? "count NAME" : "spawns NAME")) return false;
        Scene* s = needScene();
        if (!s) return false;
        int k = cmd == "count" ? s->countActive(w[1]) : s->spawnCount(w[1]);
        out_ << cmd << " " << w[1] << " = " << k << "\n";
        return true;
    }
    if (cmd == "spawn") {
        if (!(w.size() == 2 || (w.size() == 4 && w[2] == "at"))) {
            err = "usage: spawn NAME [at (x, y, z)]";
            return false;
        }
        Scene* s = needScene();
        if (!s) return false;
        TemplateRef t = s->templateNamed(w[1]);
        if (!t) {
            err = "no template '" + w[1] + "'";
            return false;
        }
        glm::vec3 at = t.get()->transform().localPosition();
        glm::quat rot = t.get()->transform().localRotation();
        if (w.size() == 4 && !FieldTraits<glm::vec3>::fromText(at, w[3], resolver, err))
            return false;
        s->spawn(*t.get(), at, rot);
        return true;
    }
    if (cmd == "contact" || cmd == "contact-all") {
        if (!need(3, cmd == "contact" ? "contact OBJ TAG" : "contact-all NAME TAG")) return false;
        Scene* s = needScene();
        if (!s) return false;
        std::vector<GameObject*> targets;
        if (cmd == "contact") {
            GameObject* o = resolver.object(w[1], err);
            if (!o) return false;
            targets.push_back(o);
        } else {
            for (auto& o : s->objects())
                if (o->activeInHierarchy() && o->name() == w[1]) targets.push_back(o.get());
        }
        Contact c;
        c.otherTag = w[2];
        for (GameObject* o : targets) {
            c.point = o->transform().position();
            s->deliverContact(*o, c);
        }
        // As after a physics step: removals asked for by the handlers happen now.
        s->flushRemovals(false);
        return true;
    }
    if (cmd == "touch") {
        float x = 0, y = 0;
        long long id = 0;
        bool okKind = w.size() == 5 && (w[1] == "down" || w[1] == "move" || w[1] == "up");
        char* end = nullptr;
        if (okKind) id = std::strtoll(w[2].c_str(), &end, 10);
        if (!okKind || *end != '\0' || !parseFloatText(w[3], x) || !parseFloatText(w[4], y)) {
            err = "usage: touch down|move|up ID X Y";
            return false;
        }
        TouchEvent e;
        e.kind = w[1] == "down"   ? TouchEvent::Kind::Down
                 : w[1] == "move" ? TouchEvent::Kind::Move
                                  : TouchEvent::Kind::Up;
        e.fingerId = id;
        e.position = {x, y};
        engine_.input().queue(e);
        return true;
    }
    if (cmd == "pointer" || cmd == "click") {
        const char* usage =
            cmd == "click" ? "click ELEMENT" : "pointer down|drag|up ELEMENT [ID] [at X Y]";
        size_t at = cmd == "click" ? 1 : 2;
        if (w.size() <= at ||
            (cmd == "pointer" && w[1] != "down" && w[1] != "drag" && w[1] != "up")) {
            err = std::string("usage: ") + usage;
            return false;
        }
        if (!needScene()) return false;
        GameObject* element = resolver.object(w[at], err);
        if (!element) return false;
        long long id = cmd == "click" ? -100 : 0;
        glm::vec2 pos = glm::vec2(element->transform().position());
        size_t i = at + 1;
        if (cmd == "pointer" && i < w.size() && w[i] != "at") {
            char* end = nullptr;
            id = std::strtoll(w[i].c_str(), &end, 10);
            if (*end != '\0') {
                err = std::string("usage: ") + usage;
                return false;
            }
            ++i;
        }
        if (cmd == "pointer" && i < w.size()) {
            if (w[i] != "at" || i + 3 != w.size() || !parseFloatText(w[i + 1], pos.x) ||
                !parseFloatText(w[i + 2], pos.y)) {
                err = std::string("usage: ") + usage;
                return false;
            }
            i += 3;
        }
        if (i != w.size()) {
            err = std::string("usage: ") + usage;
            return false;
        }
        TouchEvent e;
        e.fingerId = id;
        e.position = pos;
        e.target.reset(element);
        if (cmd == "click") {
            e.kind = TouchEvent::Kind::Down;
            engine_.input().queue(e);
            e.kind = TouchEvent::Kind::Up;
            engine_.input().queue(e);
        } else {
            e.kind = w[1] == "down"   ? TouchEvent::Kind::Down
                     : w[1] == "drag" ? TouchEvent::Kind::Move
                                      : TouchEvent::Kind::Up;
            engine_.input().queue(e);
        }
        return true;
    }
    if (cmd == "sounds") {
        if (!need(1, "sounds")) return false;
        auto* recorder =
            dynamic_cast<audio::HeadlessAudioDevice*>(engine_.module<audio::AudioDevice>());
        if (!recorder) {
            err = "sounds: this run's audio device does not record plays (use --headless)";
            return false;
        }
        for (const auto& play : recorder->takePlays()) out_ << audio::formatPlay(play) << "\n";
        return true;
    }
    if (cmd == "log") {
        if (!need(1, "log")) return false;
        for (const std::string& e : engine_.log().take()) out_ << "log " << e << "\n";
        return true;
    }
    if (cmd == "state") {
        if (!need(1, "state")) return false;
        Scene* s = engine_.scene();
        char time[32];
        std::snprintf(time, sizeof time, "%.9g", engine_.time().time);
        out_ << "{\"scene\":\"" << (s ? jsonEscape(s->name()) : "") << "\",\"time\":" << time
             << ",\"frame\":" << engine_.time().frameCount
             << ",\"objects\":" << (s ? s->liveObjectCount() : 0)
             << ",\"pendingCalls\":" << (s ? s->scheduler().pendingCount() : 0)
             << ",\"routines\":" << (s ? s->routines().count() : 0) << "}\n";
        return true;
    }
    err = "unknown command '" + cmd + "'";
    return false;
}

}  // namespace sb
