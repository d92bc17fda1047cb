/*
 * Follows the changes between the Title, Ingame and Ending scenes, loaded by name through the
 * engine. A test sets a change off by calling a component, setting a count or just letting time
 * pass, then counts frames until the engine holds a different scene. Times are therefore whole
 * frames of 1/60 s, compared with a tolerance of one and a half frames.
 */
#include "../GameFixture.h"
#include "game/frame/BossDeadEnding.h"
#include "game/frame/Replay.h"
#include "game/frame/TitleCtrl.h"
#include "game/stages/StageManager.h"

namespace gametest {
namespace {

class SceneFlow : public GameTest {
  protected:
    void loadNamed(const std::string& name) {
        std::string err;
        ASSERT_TRUE(engine->loadSceneNow(name, err)) << err;
    }
    const std::string& running() { return scene().name(); }
    // Frames until the running scene changes, at most limit seconds; seconds taken.
    float secondsUntilSceneChanges(float limit) {
        // Compares the scene object, not its name, and gives up after limit seconds; a limit of 12
        // means 720 frames and a result of 12.0.
        const sb::Scene* start = engine->scene();
        int n = 0;
        while (engine->scene() == start && n < static_cast<int>(limit * 60.0f)) {
            frames(1);
            ++n;
        }
        return n / 60.0f;
    }
};

TEST_F(SceneFlow, TitleButtonCoversRemovesAndLoadsIngameOneSecondLater) {
    loadNamed("Title");
    frames(1);
    EXPECT_FALSE(object("Black")->activeSelf());
    // Takes the plays recorded so far, so the empty check at the end sees only sounds started
    // later.
    auto plays = takePlays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clipName, "bgm");
    EXPECT_EQ(plays[0].volumeScale, 1.0f);
    EXPECT_EQ(plays[0].bus, sb::audio::AudioBus::Music) << "the settings' music volume sets it";
    component<game::TitleCtrl>("TitleScreen")->Onclick();
    // Checked before another frame runs: the cover has to appear within the click itself, while
    // the removed objects are looked up one frame later.
    EXPECT_TRUE(object("Black")->activeSelf());
    frames(1);
    for (const char* name : {"A", "B", "C", "D", "E", "F"})
        EXPECT_EQ(scene().findPath(name), nullptr) << name;
    // One frame has already passed since the click, so the count may fall a frame short of 1 s;
    // the tolerance allows for it.
    EXPECT_NEAR(secondsUntilSceneChanges(3.0f), 1.0f, 1.5f / 60.0f);
    EXPECT_EQ(running(), "Ingame");
    const auto* device = engine->module<sb::audio::HeadlessAudioDevice>();
    EXPECT_EQ(device->stoppedClips(), std::vector<std::string>{"bgm"})
        << "the title's music goes with the title";
    runSeconds(2.0f);
    EXPECT_TRUE(takePlays().empty()) << "the music is not restarted";
}

TEST_F(SceneFlow, EndingComesTenSecondsAfterTheCountFirstDropsToSixHundred) {
    struct Case {
        // The threshold includes 600 itself: 600 and 511 end the game, 601 does not.
        int count;
        bool ends;
    } cases[] = {{600, true}, {511, true}, {601, false}, {1111, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        loadNamed("Ingame");
        frames(1);
        component<game::StageManager>("StageManager")->Count = c.count;
        // Added after the count is set, so the component never sees an earlier value.
        object("Canvas_UI")->addComponent<game::BossDeadEnding>();
        if (!c.ends) {
            EXPECT_GE(secondsUntilSceneChanges(12.0f), 12.0f);
            EXPECT_FALSE(triggerSet("Canvas_UI", "END"));
            continue;
        }
        frames(1);
        EXPECT_TRUE(triggerSet("Canvas_UI", "END"));
        // The count stays low, so the watch asks again every frame; the first
        // request still lands 10 s after the first low frame.
        EXPECT_NEAR(secondsUntilSceneChanges(12.0f), 10.0f - 1.0f / 60.0f, 1.5f / 60.0f);
        EXPECT_EQ(running(), "Ending");
    }
}

TEST_F(SceneFlow, EndingReturnsToTitleAfterElevenSeconds) {
    loadNamed("Ending");
    EXPECT_NEAR(secondsUntilSceneChanges(15.0f), 11.0f, 1.5f / 60.0f);
    EXPECT_EQ(running(), "Title");
}

TEST_F(SceneFlow, RestartReloadsIngameAtOnceFromScratch) {
    loadNamed("Ingame");
    frames(1);
    // A value a fresh scene does not start with, so the 0 at the end shows that the state was
    // rebuilt.
    component<game::StageManager>("StageManager")->Count = 42;
    // The name stays Ingame across a restart, so only the scene's address can show that it was
    // replaced.
    const sb::Scene* before = engine->scene();
    component<game::Replay>("Restart")->OnRestartClick();
    frames(1);
    EXPECT_NE(engine->scene(), before);
    EXPECT_EQ(running(), "Ingame");
    frames(1);
    EXPECT_EQ(component<game::StageManager>("StageManager")->Count, 0);
}

}  // namespace
}  // namespace gametest
