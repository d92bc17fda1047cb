/*
 * Parses, prints, copies and calls bindings, which tie an object to a component type and an
 * operation held by name. fromData and fromText both go through parseBinding, which checks that
 * the component and operation exist before a binding is stored. invokeBinding looks them up by
 * name again at call time, since the object or component may have gone by then.
 */
#include "engine/core/OperationBinding.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace sb {

// Calls the first component of the bound type, whether or not it is enabled. False means the
// target, component or operation was not found, or the operation itself returned false.
bool invokeBinding(const OperationBinding& b, std::string& err) {
    GameObject* o = b.target.get();
    if (!o) {
        err = "the bound object is gone";
        return false;
    }
    for (auto& c : o->components()) {
        if (c->type().name != b.component) continue;
        const OperationInfo* op = c->type().operation(b.operation);
        if (!op) {
            err = b.component + " has no operation '" + b.operation + "'";
            return false;
        }
        return op->call(*c, b.argument, err);
    }
    err = "'" + o->name() + "' has no " + b.component;
    return false;
}

// A call that returns false is not counted and does not stop the others, so the result is the
// number that succeeded.
int invokeOnObject(GameObject& object, const std::string& operation, const std::string& argument,
                   std::string& err) {
    int called = 0;
    // Goes by index and reads size() each time, so an operation that appends a component does not
    // invalidate the loop; the new one gets its turn as well.
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        if (!c.enabled()) continue;
        if (const OperationInfo* op = c.type().operation(operation)) {
            if (op->call(c, argument, err)) ++called;
        }
    }
    return called;
}

[[nodiscard]] static bool parseBinding(const std::string& text, const RefResolver& r,
                                       OperationBinding& out, std::string& err) {
    // The last '#' splits off the path, so the path may itself hold '#' or dots. In
    // "UI/Btn#Door.Open" hash is 6 and dot is 11, which gives the component "Door" (4 characters
    // from 7) and the operation "Open".
    size_t hash = text.rfind('#');
    size_t dot = hash == std::string::npos ? std::string::npos : text.find('.', hash);
    if (hash == std::string::npos || dot == std::string::npos || dot == hash + 1 ||
        dot + 1 >= text.size()) {
        err = "expected \"Path/To/Object#ComponentType.Operation\", got '" + text + "'";
        return false;
    }
    std::string path = text.substr(0, hash);
    GameObject* o = r.object(path.empty() ? "." : path, err);
    if (!o) return false;
    // out is filled before the component and operation are checked, so callers must drop it when
    // this returns false.
    out.target.reset(o);
    out.component = text.substr(hash + 1, dot - hash - 1);
    out.operation = text.substr(dot + 1);
    Component* c = nullptr;
    for (auto& comp : o->components())
        if (comp->type().name == out.component) c = comp.get();
    if (!c) {
        err = "'" + path + "' has no component " + out.component;
        return false;
    }
    if (!c->type().operation(out.operation)) {
        err = out.component + " has no operation '" + out.operation + "'";
        return false;
    }
    return true;
}

bool FieldTraits<std::vector<OperationBinding>>::fromData(std::vector<OperationBinding>& out,
                                                          const DataValue& v, const RefResolver& r,
                                                          std::string& err) {
    out.clear();
    if (v.isNull()) return true;
    std::vector<const DataValue*> items;
    if (v.kind == DataValue::Kind::String)
        items.push_back(&v);
    else if (v.kind == DataValue::Kind::Array)
        for (auto& item : v.items) items.push_back(&item);
    else {
        err = dataMismatch("a binding string or an array of them", v);
        return false;
    }
    for (const DataValue* item : items) {
        if (item->kind != DataValue::Kind::String) {
            err = dataMismatch("a binding string", *item);
            return false;
        }
        // Parsed into a local first, so a bad string adds nothing; the bindings before it stay in
        // out.
        OperationBinding b;
        if (!parseBinding(item->text, r, b, err)) return false;
        out.push_back(std::move(b));
    }
    return true;
}

bool FieldTraits<std::vector<OperationBinding>>::fromText(std::vector<OperationBinding>& out,
                                                          std::string_view t, const RefResolver& r,
                                                          std::string& err) {
    out.clear();
    if (t == "none") return true;
    OperationBinding b;
    if (!parseBinding(std::string(t), r, b, err)) return false;
    out.push_back(std::move(b));
    return true;
}

std::string FieldTraits<std::vector<OperationBinding>>::toText(
    const std::vector<OperationBinding>& v) {
    std::string out;
    for (auto& b : v) {
        if (!out.empty()) out += ", ";
        // Shows the target's name, not its path, and "none" for a target that is gone.
        out += (b.target ? b.target->name() : std::string("none")) + "#" + b.component + "." +
               b.operation;
    }
    return out.empty() ? "none" : out;
}

void FieldTraits<std::vector<OperationBinding>>::copy(std::vector<OperationBinding>& dst,
                                                      const std::vector<OperationBinding>& src,
                                                      const CopyRemap& m) {
    // The copied bindings still point at the source's targets. Those with a counterpart in the
    // remap are redirected to it; the others keep the original object.
    dst = src;
    for (auto& b : dst) {
        GameObject* target = b.target.get();
        if (Tracked* mapped = target ? m.find(target) : nullptr)
            b.target.reset(static_cast<GameObject*>(mapped));
    }
}

}  // namespace sb
