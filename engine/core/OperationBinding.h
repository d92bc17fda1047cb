#pragma once
// An operation bound by name in scene data: a button's click, an interface
// element's event. Written in data as "Path/To/Object#ComponentType.Operation"
// (the path as for any object reference: from the scene's roots, "./" relative,
// or "@Template/part").
#include <string>
#include <vector>

#include "engine/core/FieldTraits.h"

namespace sb {

struct OperationBinding {
    Ref<GameObject> target;
    std::string component;  // class name
    std::string operation;  // operation name as its class declares it
    std::string argument;   // optional argument text ("" for none)
};

// Calls the bound operation on the first component of that class on the target.
// False, with err, when the target is gone or has no such component/operation.
[[nodiscard]] bool invokeBinding(const OperationBinding& binding, std::string& err);

// Calls every component on object that declares operation (animation events).
// Returns how many were called.
[[nodiscard]] int invokeOnObject(GameObject& object, const std::string& operation,
                                 const std::string& argument, std::string& err);

template <>
struct FieldTraits<std::vector<OperationBinding>> {
    static constexpr const char* kind = "bindings";
    [[nodiscard]] static bool fromData(std::vector<OperationBinding>& out, const DataValue& v,
                                       const RefResolver& r, std::string& err);
    [[nodiscard]] static bool fromText(std::vector<OperationBinding>& out, std::string_view t,
                                       const RefResolver& r, std::string& err);
    static std::string toText(const std::vector<OperationBinding>& v);
    static void copy(std::vector<OperationBinding>& dst, const std::vector<OperationBinding>& src,
                     const CopyRemap& m);
};

}  // namespace sb
