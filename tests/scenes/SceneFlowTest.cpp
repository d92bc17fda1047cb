// The title button, the restart button and the ending's return, on the shipped scenes.
#include "SceneFixture.h"
#include "engine/core/GameObject.h"
#include "game/player/PlayerCtrl.h"

namespace scenetest {
namespace {

using SceneFlow = SceneFixture;

TEST_F(SceneFlow, TitleButtonCoversTheTitleAndLeadsToIngameInOneSecond) {
    load("Title");
    run("frames 2");
    EXPECT_EQ(find("Black"), nullptr) << "the cover is hidden while the title shows";
    run("click TitleButton\nframes 1");
    EXPECT_NE(find("Black"), nullptr);
    for (const char* name : {"A", "B", "C", "D", "E", "F"}) EXPECT_EQ(find(name), nullptr) << name;
    // The two waits bracket the one-second delay: about 0.8 s after the click the title must still
    // be there, and at about 1.1 s the change must have happened.
    run("seconds 0.8");
    EXPECT_EQ(scene().name(), "Title");
    run("seconds 0.3");
    EXPECT_EQ(scene().name(), "Ingame");
    EXPECT_EQ(takeErrors(), "");
}

TEST_F(SceneFlow, RestartReloadsIngameAfresh) {
    load("Ingame");
    // Kept only to compare addresses, never to read through, because the restart replaces the
    // scene. The name cannot show a reload, as it is "Ingame" both before and after.
    const sb::Scene* lost = engine->scene();
    run("frames 2\nset Tavi.PlayerCtrl.HP 0\nframes 20\nclick RestartButton\nframes 1");
    ASSERT_NE(engine->scene(), lost);
    EXPECT_EQ(scene().name(), "Ingame");
    run("frames 2");
    EXPECT_FLOAT_EQ(find("Tavi")->getComponent<game::PlayerCtrl>()->HP, 1.0f);
    EXPECT_NE(find("Joystick"), nullptr);
    EXPECT_EQ(find("GameOver"), nullptr);
    EXPECT_EQ(takeErrors(), "");
}

TEST_F(SceneFlow, EndingReturnsToTheTitle) {
    load("Ending");
    // Together the waits make 11.1 s, so the return must fall between 10.9 s and 11.1 s after
    // loading.
    run("seconds 10.9");
    EXPECT_EQ(scene().name(), "Ending");
    run("seconds 0.2");
    EXPECT_EQ(scene().name(), "Title");
}

}  // namespace
}  // namespace scenetest
