// Reading and writing what objects hold, and calling their operations: get, set, call.
#include <ostream>

#include "engine/console/ConsoleArgs.h"
#include "engine/console/ConsoleCommand.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/math/VectorMath.h"

namespace sb {

namespace {

// The four members of the object itself have to be tested first: for them splitPath leaves
// p.component null, and the later branches dereference it. A field that the component declares as
// "enabled" takes precedence over its switch.
bool get(CommandCall& c) {
    if (c.words.size() != 2) return false;
    if (!c.needScene()) return false;
    PathParts p;
    if (!splitPath(c.engine, c.words[1], true, p, c.err)) return false;
    std::string value;
    if (p.member == "active") {
        value = p.object->activeSelf() ? "true" : "false";
    } else if (p.member == "tag") {
        value = p.object->tag();
    } else if (p.member == "position") {
        value = FieldTraits<glm::vec3>::toText(p.object->transform().position());
    } else if (p.member == "rotation") {
        value = FieldTraits<glm::vec3>::toText(p.object->transform().eulerAngles());
    } else if (const FieldInfo* f = p.component->type().field(p.field)) {
        value = f->toText(*p.component);
    } else if (p.field == "enabled") {
        value = p.component->enabled() ? "true" : "false";
    } else {
        c.err = p.member + " has no field or property '" + p.field + "'";
        return false;
    }
    c.out << c.words[1] << " = " << value << "\n";
    return true;
}

// Numbers reach a component only finite: a nan position or speed would spread through
// physics and every later frame.
[[nodiscard]] bool refuseNonFinite(const std::string& path, const std::string& value,
                                   std::string& err) {
    // False lets the value through; true means refused, with err already written.
    if (!hasNonFiniteNumber(value)) return false;
    err = "set " + path + ": '" + value + "' is not finite";
    return true;
}

// Looks up the field, refuses what cannot be written, writes the value and then lets the component
// judge the result. If it objects, the old value is written back and the command fails with the
// component's reason.
bool setComponentField(CommandCall& c, const PathParts& p, const std::string& value,
                       const ConsoleResolver& resolver) {
    const FieldInfo* f = p.component->type().field(p.field);
    // A declared field named "enabled" comes before the switch, as in get.
    if (!f && p.field == "enabled") {
        bool b = false;
        if (!FieldTraits<bool>::fromText(b, value, resolver, c.err)) return false;
        p.component->setEnabled(b);
        return true;
    }
    if (!f) {
        c.err = p.member + " has no field '" + p.field + "'";
        return false;
    }
    if (f->readOnly) {
        c.err = p.member + "." + p.field + " is read-only";
        return false;
    }
    // Only these kinds are scanned, so a field of another kind can still be given a word such as
    // "inf".
    const bool numeric =
        f->kind == "float" || f->kind == "vec2" || f->kind == "vec3" || f->kind == "vec4";
    if (numeric && refuseNonFinite(c.words[1], value, c.err)) return false;
    // Taken as text before the write, because checkLoaded can judge the component only once the
    // new value is in place.
    const std::string before = f->toText(*p.component);
    if (!f->fromText(*p.component, value, resolver, c.err)) return false;
    // A value the component's load check would refuse (a controller without the parameters it
    // sets) is put back: the console rewires nothing a scene file could not.
    std::string why;
    if (p.component->checkLoaded(why)) return true;
    // Errors while restoring go to a separate string, so that c.err ends up with the reason for
    // the refusal. If the old text cannot be read back, "none" is tried instead.
    std::string ignored;
    if (!f->fromText(*p.component, before, resolver, ignored))
        static_cast<void>(f->fromText(*p.component, "none", resolver, ignored));  // a reference
    c.err = "set " + c.words[1] + ": " + why;
    return false;
}

// The value is every word from the third on, joined again, so "set Hero.tag Big Boss" sets the tag
// "Big Boss" without quotes.
bool set(CommandCall& c) {
    if (c.words.size() < 3) return false;
    if (!c.needScene()) return false;
    PathParts p;
    if (!splitPath(c.engine, c.words[1], true, p, c.err)) return false;
    const std::string value = joinFrom(c.words, 2);
    const ConsoleResolver resolver(c.engine);
    if (p.member == "active") {
        bool b = false;
        if (!FieldTraits<bool>::fromText(b, value, resolver, c.err)) return false;
        p.object->setActive(b);
    } else if (p.member == "tag") {
        p.object->setTag(value);
    } else if (p.member == "position" || p.member == "rotation") {
        glm::vec3 v;
        // Checks for finite numbers itself, so this branch has no need of refuseNonFinite.
        if (!parseFiniteVec3(value, v, resolver, c.err)) return false;
        if (p.member == "position")
            p.object->transform().setPosition(v);
        else
            p.object->transform().setRotation(math::fromEuler(v));
    } else {
        return setComponentField(c, p, value, resolver);
    }
    return true;
}

// The argument is one word at most, though "(1, 2, 3)" counts as one since splitWords keeps
// parentheses together. Without an argument the operation receives an empty string.
bool call(CommandCall& c) {
    const auto& w = c.words;
    if (w.size() < 2 || w.size() > 3) return false;
    if (!c.needScene()) return false;
    PathParts p;
    if (!splitPath(c.engine, w[1], false, p, c.err)) return false;
    // A path such as "Hero.active" passes splitPath without a component, so it has to be stopped
    // before the dereference below.
    if (!p.component) {
        c.err = "'" + w[1] + "' is not OBJ.COMPONENT.OPERATION";
        return false;
    }
    const OperationInfo* op = p.component->type().operation(p.field);
    if (!op) {
        c.err = p.member + " has no operation '" + p.field + "'";
        return false;
    }
    // The operation's own result and error text become those of the command.
    return op->call(*p.component, w.size() == 3 ? w[2] : "", c.err);
}

}  // namespace

void addFieldCommands(std::vector<ConsoleCommand>& table) {
    table.push_back({"get", "get PATH", "print a value: PATH = VALUE", get});
    table.push_back({"set", "set PATH VALUE", "write a value (numbers must be finite)", set});
    table.push_back(
        {"call", "call OBJ.COMPONENT.OPERATION [ARG]", "call an operation bound by name", call});
}

}  // namespace sb
