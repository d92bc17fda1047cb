#pragma once
// The world's component types, registered once for the tests of this folder: a registry
// outlives every engine made from it.
#include "engine/core/TypeInfo.h"
#include "engine/world/WorldModule.h"

namespace sb::test {

inline TypeRegistry& worldTypes() {
    static TypeRegistry types = [] {
        TypeRegistry r;
        registerWorldTypes(r);
        return r;
    }();
    return types;
}

}  // namespace sb::test
