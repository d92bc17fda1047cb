#pragma once
// Component types, their fields and their operations, declared once per class.
//
// A component class declares itself with SB_COMPONENT(Class) inside its body and
// lists its fields, read-only properties and named operations in a static
// describe(TypeBuilder<Class>&). Scene loading, template copying and the console
// all go through these declarations; nothing else knows a component's layout.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/DataValue.h"

namespace sb {

class Component;
class GameObject;
class Tracked;
class Assets;

// Turns references written in data or on the console into live objects.
class RefResolver {
  public:
    virtual ~RefResolver() = default;
    // An object path, a name or "@Template[/child]"; null on failure with err set.
    [[nodiscard]] virtual GameObject* object(std::string_view ref, std::string& err) const = 0;
    virtual Assets* assets() const = 0;
};

// Where each object and component of a template went in its copy. A whole scene's copy adds
// a thousand or more entries: one open table (reserved up front by a copy that knows its size)
// instead of a hash node allocated per entry.
class CopyRemap {
  public:
    // Room for n entries without growing.
    void reserve(size_t n);
    // A later add for the same original replaces the earlier one.
    void add(const Tracked* from, Tracked* to);
    Tracked* find(const Tracked* from) const;
    // While set, every original looked up (found or not) is added to into: what the fields
    // copied with this map refer to. Null stops it.
    void recordLookups(std::vector<const Tracked*>* into) { lookups_ = into; }

  private:
    size_t slotOf(const Tracked* from) const;
    std::vector<std::pair<const Tracked*, Tracked*>> slots_;  // empty slots hold null
    size_t count_ = 0;
    std::vector<const Tracked*>* lookups_ = nullptr;
};

struct FieldInfo {
    std::string name;
    std::string kind;       // "float", "int", "bool", "vec3", "object", "template", ...
    bool readOnly = false;  // a property: the console can read it, nothing writes it
    std::function<bool(Component&, const DataValue&, const RefResolver&, std::string&)> fromData;
    std::function<bool(Component&, std::string_view, const RefResolver&, std::string&)> fromText;
    std::function<std::string(const Component&)> toText;
    std::function<void(const Component& src, Component& dst, const CopyRemap&)> copy;
};

struct OperationInfo {
    std::string name;
    // arg is the text of the single argument ("" for none).
    std::function<bool(Component&, std::string_view arg, std::string& err)> call;
};

struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    // Whether the type has its own onPhysicsStep, onUpdate and onLateUpdate: the scene calls
    // each hook only on the components that have one. True unless TypeBuilder found out.
    bool hasPhysicsStep = true;
    bool hasUpdate = true;
    bool hasLateUpdate = true;

    const FieldInfo* field(std::string_view fieldName) const;
    const OperationInfo* operation(std::string_view opName) const;
    int operationIndex(std::string_view opName) const;
};

class TypeRegistry {
  public:
    template <class C>
    const TypeInfo& add();
    const TypeInfo* find(std::string_view name) const;
    std::vector<std::string> names() const;

  private:
    std::unordered_map<std::string, const TypeInfo*> types_;
};

template <class C>
const TypeInfo& TypeRegistry::add() {
    const TypeInfo& info = C::staticType();
    types_[info.name] = &info;
    return info;
}

}  // namespace sb

// Inside a component's class body. Leaves the access at private.
#define SB_COMPONENT(Class)                                                         \
  public:                                                                           \
    static const ::sb::TypeInfo& staticType() {                                     \
        static const ::sb::TypeInfo info = ::sb::TypeBuilder<Class>::build(#Class); \
        return info;                                                                \
    }                                                                               \
    const ::sb::TypeInfo& type() const override {                                   \
        return staticType();                                                        \
    }                                                                               \
    static void describe(::sb::TypeBuilder<Class>& t);                              \
                                                                                    \
  private:
