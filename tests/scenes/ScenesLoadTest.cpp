// Every shipped scene loads with its templates, materials and controllers and
// runs two seconds of frames without a logged error.
#include "SceneFixture.h"

namespace scenetest {
namespace {

class ScenesLoad : public SceneFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(ScenesLoad, RunsTwoSecondsWithoutErrors) {
    load(GetParam());
    EXPECT_EQ(scene().name(), GetParam());
    run("frames 120");
    EXPECT_EQ(takeErrors(), "");
    EXPECT_EQ(scene().name(), GetParam()) << "no scene may change by itself this early";
}

INSTANTIATE_TEST_SUITE_P(Shipped, ScenesLoad, ::testing::Values("Title", "Ingame", "Ending"));

}  // namespace
}  // namespace scenetest
