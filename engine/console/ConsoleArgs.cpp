/*
 * Turns the words of a console line into checked values: objects in the scene, numbers, and the
 * object, component and field that get, set and call work on. The number parsers write their
 * result only once the checks have passed, so a refused text leaves the caller's variable as it
 * was. splitPath, by contrast, fills its result step by step and may leave it half filled on
 * failure.
 */
#include "engine/console/ConsoleArgs.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace sb {

GameObject* ConsoleResolver::object(std::string_view ref, std::string& err) const {
    Scene* scene = engine_.scene();
    if (!scene) {
        err = "no scene is loaded";
        return nullptr;
    }
    std::string r(ref);
    if (!r.empty() && r[0] == '@') {
        std::string name = r.substr(1);
        std::string rest;
        // Only the first slash separates the template from the part inside it: "@Gun/Barrel/Tip"
        // gives the name "Gun" and the rest "Barrel/Tip".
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

Assets* ConsoleResolver::assets() const {
    return &engine_.assets();
}

// Blanks inside parentheses do not split, so "set Hero.position (1, 2, 3)" gives three words. With
// an unclosed "(" the remainder of the line stays one word.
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

// Puts words back together with single spaces, so runs of blanks outside parentheses shrink to
// one. Empty when from is past the last word.
std::string joinFrom(const std::vector<std::string>& words, size_t from) {
    std::string out;
    for (size_t i = from; i < words.size(); ++i) {
        if (i > from) out += ' ';
        out += words[i];
    }
    return out;
}

bool parseId(const std::string& text, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtoll returns a clamped value on overflow and reports it only through errno, which it does
    // not reset on success; hence the zero beforehand.
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // Text left after the digits, as in "12x", is refused too.
    if (*end != '\0' || errno == ERANGE) return false;
    out = v;
    return true;
}

bool parseCount(const std::string& text, long long& out) {
    long long v = 0;
    if (!parseId(text, v) || v < 0) return false;
    out = v;
    return true;
}

bool parseFiniteFloat(const std::string& text, float& out) {
    float v = 0.0f;
    if (!parseFloatText(text, v) || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool parseFiniteVec3(const std::string& text, glm::vec3& out, const RefResolver& resolver,
                     std::string& err) {
    glm::vec3 v;
    if (!FieldTraits<glm::vec3>::fromText(v, text, resolver, err)) return false;
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
        err = "'" + text + "' is not three finite numbers";
        return false;
    }
    out = v;
    return true;
}

// Cuts the text at blanks, commas and brackets and tests each piece. Only a piece that is a number
// from end to end counts: "-1e999" overflows to minus infinity and is reported, while "nano" is
// not, as strtod stops before the "o".
bool hasNonFiniteNumber(std::string_view text) {
    std::string token;
    auto nonFinite = [&token] {
        if (token.empty()) return false;
        char* end = nullptr;
        const double v = std::strtod(token.c_str(), &end);
        return *end == '\0' && !std::isfinite(v);
    };
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == ',' || c == '(' || c == ')' || c == '[' || c == ']') {
            if (nonFinite()) return true;
            token.clear();
        } else {
            token += c;
        }
    }
    // The last piece has no separator after it, so it is tested here.
    return nonFinite();
}

// Splits at the first two dots: "A/B.Gun.ammo" gives object "A/B", component "Gun" and field
// "ammo". An object name that contains a dot is therefore cut short. Pass a fresh PathParts:
// component must be null on entry, because the test at the end takes a non-null one as found.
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
    // These four belong to the object itself, so component stays null; callers must check member
    // or component before using it.
    if (rest == "active" || rest == "tag" || rest == "position" || rest == "rotation") {
        out.member = rest;
        return true;
    }
    size_t dot2 = rest.find('.');
    if (dot2 == std::string::npos || dot2 == 0 || dot2 + 1 >= rest.size()) {
        // wantField changes nothing but the wording of this error.
        err = "'" + path + "' is not OBJ.COMPONENT." + (wantField ? "FIELD" : "OPERATION");
        return false;
    }
    out.member = rest.substr(0, dot2);
    out.field = rest.substr(dot2 + 1);
    // With several components of the same type, the first one is taken.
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

// Walks up the parents, putting each name in front of the path so far.
std::string pathOf(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

}  // namespace sb
