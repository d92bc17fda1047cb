// The player models: what each kind of player does with what it saw, how late it sees,
// and that one seed plays one way.
#include <gtest/gtest.h>

#include <cmath>

#include "game/autopilot/PlayerModel.h"

namespace game {
namespace {

using autopilot::Controls;
using autopilot::SeenEnemy;
using autopilot::Self;
using autopilot::Sight;

// A player facing +z with the shield ready. The arena bounds are x and z pairs, and any field not
// set here keeps its default.
Self standingAtOrigin() {
    Self s;
    s.forward = {0.0f, 0.0f, 1.0f};
    s.shieldReady = true;
    s.arenaMin = {-18.5f, -18.5f};
    s.arenaMax = {18.5f, 18.5f};
    return s;
}

// A screen showing one enemy. The time given here matters little, since play() and the loops below
// stamp their own time on each copy of the screen.
Sight withEnemy(double time, const glm::vec3& at, bool awake, int type = 1) {
    Sight s;
    s.time = time;
    // The address of this static stands for the enemy's identity. It is the same on each call, so
    // successive screens show one enemy that persists rather than a new one each time; two enemies
    // in one screen would need separate ids.
    static int id;
    s.enemies.push_back({&id, at, type, awake, 1.0f});
    return s;
}

// Plays a still screen for some seconds at 60 frames a second; the last controls.
Controls play(PlayerModel& m, const Sight& screen, const Self& self, double from, double to) {
    // The span is half open, so a second call starting where the first ended carries the same
    // model's clock straight on. Only the last frame's controls come back: something pressed for a
    // single frame in between is lost, and an empty span gives default controls.
    Controls last;
    for (double t = from; t < to; t += 1.0 / 60.0) {
        Sight s = screen;
        s.time = t;
        last = m.frame(s, self);
    }
    return last;
}

TEST(PlayerModel, NamesAndTraits) {
    // Starts as a value the parse does not produce here, so reading Novice below proves that the
    // parse wrote it.
    PilotModel m = PilotModel::Expert;
    EXPECT_TRUE(parsePilotModel("novice", m));
    EXPECT_EQ(m, PilotModel::Novice);
    // Names match by exact case, and an empty name is refused.
    EXPECT_FALSE(parsePilotModel("Novice", m));
    EXPECT_FALSE(parsePilotModel("", m));
    struct Case {
        PilotModel model;
        float delay, aim, rate;
    };
    for (const Case& c : {Case{PilotModel::Novice, 0.45f, 10.0f, 4.0f},
                          Case{PilotModel::Average, 0.25f, 5.0f, 6.0f},
                          Case{PilotModel::Skilled, 0.18f, 2.0f, 10.0f}}) {
        const ModelTraits t = traitsOf(c.model);
        EXPECT_FLOAT_EQ(t.delay, c.delay) << pilotModelName(c.model);
        EXPECT_FLOAT_EQ(t.aimError, c.aim) << pilotModelName(c.model);
        EXPECT_FLOAT_EQ(t.decisionRate, c.rate) << pilotModelName(c.model);
        // Expert is not among the cases, so a parse that left this untouched would fail the
        // comparison.
        PilotModel back = PilotModel::Expert;
        EXPECT_TRUE(parsePilotModel(pilotModelName(c.model), back));
        EXPECT_EQ(back, c.model);
    }
}

TEST(PlayerModel, ActsOnTheWorldAsItWasADelayAgo) {
    // An enemy appears ahead at 1 s: the novice does nothing about it until 1.45 s has
    // passed and its next choice comes (four a second).
    PlayerModel m(PilotModel::Novice, 7);
    const Self self = standingAtOrigin();
    Sight empty;
    // A second of empty screens comes first, so that the enemy is a change at 1 s and not
    // something the model has seen from its first frame.
    play(m, empty, self, 0.0, 1.0);
    const Sight enemy = withEnemy(0.0, {0.0f, 0.0f, 8.0f}, false);
    // The last frame played lies before 1.4 s, short of 1 + 0.45 = 1.45 s, so the model still acts
    // on the empty screen.
    const Controls early = play(m, enemy, self, 1.0, 1.4);
    EXPECT_FALSE(early.turning) << "still looking round";
    // The enemy is seen from 1.45 s, and at four choices a second the next one falls at most 0.25
    // s later, by 1.70 s. Running to 1.8 s leaves room for both.
    const Controls late = play(m, enemy, self, 1.4, 1.8);
    EXPECT_TRUE(late.turning);
    EXPECT_GT(late.walk.y, 0.9f) << "walks at it";
    EXPECT_TRUE(late.holdFire) << "roughly facing it";
}

TEST(PlayerModel, NoviceNeverShieldsTheOthersShieldWhenHitOrShotAt) {
    const Self self = standingAtOrigin();
    // A shot coming straight at the player, and the player's bar dropping.
    Sight shotAt = withEnemy(0.0, {0.0f, 0.0f, 3.0f}, true);
    // At 20 units a second the shot is 2.5 / 20 = 0.125 s from the player. The screen is repeated
    // unchanged, so the shot stays that close in each frame and never lands.
    shotAt.shots.push_back({{0.0f, 1.0f, 2.5f}, {0.0f, 0.0f, -20.0f}});
    struct Case {
        PilotModel model;
        bool shields;
    };
    for (const Case& c : {Case{PilotModel::Novice, false}, Case{PilotModel::Average, true},
                          Case{PilotModel::Skilled, true}}) {
        PlayerModel m(c.model, 3);
        // The first second shows the bar at its default, so that the lower hp afterwards is a drop
        // and not the starting level.
        play(m, shotAt, self, 0.0, 1.0);
        // One frame with the shield raised is enough, and play() would return only the last one,
        // so the frames are stepped here and the answer accumulated.
        bool raised = false;
        for (double t = 1.0; t < 2.0; t += 1.0 / 60.0) {
            Sight s = shotAt;
            s.time = t;
            s.hp = 0.89f;  // hit at 1 s
            raised = raised || m.frame(s, self).raiseShield;
        }
        EXPECT_EQ(raised, c.shields) << pilotModelName(c.model);
    }
}

TEST(PlayerModel, AverageKeepsItsBandAndSkilledBacksOffWhileFiring) {
    const Self self = standingAtOrigin();
    struct Case {
        PilotModel model;
        float distance;
        float walkZ;  // toward the enemy (+) or away (-), 0 for holding
    };
    // The average player is tried on both sides of its band and inside it: at 4 it backs away, at
    // 8 it holds, at 14 it closes in. The skilled one is already backing away at 6.
    for (const Case& c :
         {Case{PilotModel::Average, 4.0f, -1.0f}, Case{PilotModel::Average, 8.0f, 0.0f},
          Case{PilotModel::Average, 14.0f, 1.0f}, Case{PilotModel::Skilled, 6.0f, -1.0f}}) {
        PlayerModel m(c.model, 5);
        const Controls ctl =
            play(m, withEnemy(0.0, {0.0f, 0.0f, c.distance}, true), self, 0.0, 1.0);
        SCOPED_TRACE(std::string(pilotModelName(c.model)) + " at " + std::to_string(c.distance));
        // Holding needs its own check, because a product with zero could never exceed 0.7. For the
        // others the sign folds both directions into one test: a walk of -0.9 with walkZ -1 gives
        // 0.9.
        if (c.walkZ == 0.0f)
            EXPECT_LT(glm::length(ctl.walk), 0.01f);
        else
            EXPECT_GT(ctl.walk.y * c.walkZ, 0.7f);
        EXPECT_TRUE(ctl.turning);
    }
}

TEST(PlayerModel, WithNothingAwakeEachGoesForTheIdleEnemyOrTheBoxItSees) {
    const Self self = standingAtOrigin();
    const glm::vec3 ahead{0.0f, 0.0f, 20.0f};  // beyond every model's fighting range
    Sight box;
    box.hasBox = true;
    box.box = ahead;
    for (PilotModel model : {PilotModel::Novice, PilotModel::Average, PilotModel::Skilled}) {
        for (const Sight& screen : {withEnemy(0.0, ahead, false), box}) {
            SCOPED_TRACE(std::string(pilotModelName(model)) +
                         (screen.hasBox ? " seeing the box" : " seeing an idle enemy"));
            // A fresh model for each pairing, so nothing remembered from one screen sways the
            // next.
            PlayerModel m(model, 5);
            const Controls ctl = play(m, screen, self, 0.0, 1.0);
            EXPECT_TRUE(ctl.turning) << "it turns to it rather than looking round";
            EXPECT_EQ(ctl.scan, 0.0f);
            EXPECT_GT(ctl.walk.y, 0.7f) << "and walks at it";
        }
    }
}

TEST(PlayerModel, OneSeedPlaysOneWayAndTheAimWandersWithinItsBound) {
    const Self self = standingAtOrigin();
    const Sight screen = withEnemy(0.0, {0.0f, 0.0f, 20.0f}, false);
    // Each call builds its own model, so the seed is the only thing that differs between runs. A
    // minute sampled every 0.25 s gives 240 angles, and 0.25 adds up exactly in binary, so the
    // times carry no drift.
    const auto aims = [&](std::uint32_t seed) {
        PlayerModel m(PilotModel::Novice, seed);
        std::vector<float> out;
        for (double t = 0.0; t < 60.0; t += 0.25) {
            Sight s = screen;
            s.time = t;
            const Controls c = m.frame(s, self);
            // The enemy is dead ahead on +z and the player is at the origin, so the true bearing
            // is 0 and this angle, in degrees, is the aim error itself.
            out.push_back(std::atan2(c.aimAt.x, c.aimAt.z) * 57.29578f);
        }
        return out;
    };
    // The same seed must match in every sample to the last bit, with no tolerance; another seed
    // need differ in only one.
    const std::vector<float> a = aims(11), b = aims(11), c = aims(12);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    float widest = 0.0f;
    for (float e : a) widest = std::max(widest, std::fabs(e));
    // The bound is the novice's aim error of 10 degrees, with a little slack for rounding in the
    // angle. The lower limit after it keeps a model that aims perfectly from passing.
    EXPECT_LE(widest, 10.0f + 1e-3f);
    EXPECT_GT(widest, 4.0f) << "it wanders";
}

}  // namespace
}  // namespace game
