// The player's own sounds: hurt, the low-HP warning and the shield being ready again.
#include <algorithm>
#include <string>

#include "../GameFixture.h"
#include "engine/ui/Button.h"
#include "game/player/PlayerCtrl.h"
#include "game/player/ShieldCooltime.h"

namespace gametest {
namespace {

class PlayerSounds : public GameTest {
  protected:
    int count(const std::vector<sb::audio::PlayRecord>& plays, const char* clip) {
        return static_cast<int>(std::count_if(plays.begin(), plays.end(),
                                              [&](const auto& p) { return p.clipName == clip; }));
    }
};

TEST_F(PlayerSounds, HurtOnEveryFallOfHPAndTheWarningRepeatsWhileLow) {
    std::string scene = kPlayerScene;
    const std::string anchor = R"("AudioS": "GameOver"})";
    scene.replace(scene.find(anchor), anchor.size(),
                  anchor + R"(, {"type": "AudioSource", "spatial": false},
                  {"type": "PlayerHurtSfx", "sfx": "player_hurt", "AS": "."},
                  {"type": "LowHPSfx", "sfx": "low_hp", "AS": ".", "threshold": 0.3,
                   "period": 1.2})");
    load(scene);
    frames(1);
    takePlays();
    game::PlayerCtrl& player = *component<game::PlayerCtrl>("Tavi");
    struct Step {
        float hp;
        float seconds;
        int hurts, warnings;
    };
    const Step steps[] = {
        {0.89f, 0.1f, 1, 0},  // a hit: hurt, not low yet
        {0.89f, 2.0f, 0, 0},  // nothing changes: silence
        {0.3f, 0.1f, 1, 1},   // at the threshold: hurt and the first warning at once
        {0.3f, 1.25f, 0, 1},  // the warning repeats every 1.2 s
        {0.2f, 0.1f, 1, 0},   // hurt again; the warning keeps its own beat
        {0.0f, 3.0f, 0, 0},   // the killing hit: the game-over sound, no hurt, no warning
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.hp);
        player.HP = step.hp;
        runSeconds(step.seconds);
        const auto plays = takePlays();
        EXPECT_EQ(count(plays, "player_hurt"), step.hurts);
        EXPECT_EQ(count(plays, "low_hp"), step.warnings);
    }
}

TEST_F(PlayerSounds, ShieldReadySoundsEvenWhenPressedAgainAtOnce) {
    load(R"({"objects": [
      {"name": "ShieldButton", "components": [
        {"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
        {"type": "AudioSource", "spatial": false},
        {"type": "ShieldReadySfx", "sfx": "shield_ready", "AS": "."},
        {"type": "ShieldCooltime", "button": "ShieldButton", "coolTime": 10}]}]})");
    frames(1);
    auto& cooltime = *component<game::ShieldCooltime>("ShieldButton");
    auto& button = *component<sb::Button>("ShieldButton");
    for (int press = 0; press < 3; ++press) {
        SCOPED_TRACE(press);
        cooltime.StartCoolTime();
        takePlays();
        runSeconds(9.9f);
        EXPECT_EQ(count(takePlays(), "shield_ready"), 0) << "still cooling";
        // A player (or the autopilot) pressing in the first frame the button is back.
        for (int frame = 0; frame < 20 && !button.enabled(); ++frame) frames(1);
        ASSERT_TRUE(button.enabled());
        EXPECT_EQ(count(takePlays(), "shield_ready"), 1);
    }
}

}  // namespace
}  // namespace gametest
