#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/math/VectorMath.h"

namespace {

TEST(Transform, TranslateFollowsRotationNotScale) {
    sb::TypeRegistry types;
    sb::Engine engine(types);
    auto& o = engine.createEmptyScene("t").createObject("o");
    o.transform().setLocalScale({3, 3, 3});
    o.transform().rotate(sb::math::kUp, 90.0f);
    o.transform().translate({0, 0, 1});
    EXPECT_NEAR(o.transform().position().x, 1.0f, 1e-6f);
    EXPECT_NEAR(o.transform().position().z, 0.0f, 1e-6f);
}

}  // namespace
