/*
 * Checks the three counters that carry stage progress and the manager that turns the progression
 * count into stage boxes. A test writes Count, runs a frame, and the manager compares it with
 * thresholds built from the stage counts, places the matching box at BoxPos, plays the stage-end
 * sound and moves the count past the threshold. The labels are refreshed from their counters in
 * the same way, during the frame.
 */
#include "../GameFixture.h"
#include "engine/ui/Text.h"
#include "game/stages/EnemyCountManager.h"
#include "game/stages/StageCount.h"
#include "game/stages/StageManager.h"

namespace gametest {
namespace {

// The scene gives the counters 55, 12 and 3, values the components must discard, since they start
// from zero. The three arguments set the stage sizes from which the thresholds are derived.
std::string countersScene(int s1, int s2, int s3) {
    return R"({"objects": [
      {"name": "Labels", "components": [{"type": "Canvas"}], "children": [
        {"name": "EnemyLabel", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "StageLabel", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
      {"name": "BoxSpot", "position": [4, 0, 7], "rotation": [0, 45, 0]},
      {"name": "StageManager", "components": [{"type": "AudioSource"}, {"type": "StageManager",
        "Count": 55, "BoxPos": "BoxSpot", "Stage1Count": )" +
           std::to_string(s1) + R"(, "Stage2Count": )" + std::to_string(s2) +
           R"(, "Stage3Count": )" + std::to_string(s3) + R"(,
        "StageBox2": "@Box2", "StageBox3": "@Box3", "StageBox4": "@Box4", "StageBox5": "@Box5",
        "SEndSound": "stageend", "AS": "."}]},
      {"name": "EnemyCount", "components": [{"type": "EnemyCountManager", "Count": 12,
        "EnemyCount": "Labels/EnemyLabel"}]},
      {"name": "STAGE", "components": [{"type": "StageCount", "Stagenumber": 3,
        "Stagecounttext": "Labels/StageLabel"}]}],
     "templates": [{"name": "Box2"}, {"name": "Box3"}, {"name": "Box4"}, {"name": "Box5"}]})";
}

class Counters : public GameTest {
  protected:
    void SetUp() override {
        load(countersScene(27, 40, 40));
        frames(1);
        takePlays();
    }
    game::StageManager& manager() { return *component<game::StageManager>("StageManager"); }
    int boxes() {
        return scene().spawnCount("Box2") + scene().spawnCount("Box3") +
               scene().spawnCount("Box4") + scene().spawnCount("Box5");
    }
};

TEST_F(Counters, EveryCounterStartsAtZeroAndLabelsShowPlainDecimals) {
    EXPECT_EQ(manager().Count, 0);
    EXPECT_EQ(component<sb::Text>("Labels/EnemyLabel")->text, "0");
    EXPECT_EQ(component<sb::Text>("Labels/StageLabel")->text, "0");
    // Kills can take the count below zero, and the label shows the minus sign as it is.
    component<game::EnemyCountManager>("EnemyCount")->Count = -8;
    component<game::StageCount>("STAGE")->Stagenumber = 5;
    frames(1);
    EXPECT_EQ(component<sb::Text>("Labels/EnemyLabel")->text, "-8");
    EXPECT_EQ(component<sb::Text>("Labels/StageLabel")->text, "5");
}

TEST_F(Counters, EachThresholdPlacesItsBoxWithTheStageEndSound) {
    struct Case {
        int count;
        const char* box;  // null: no threshold
        int after;
    } cases[] = {{1, "Box2", 2},      {29, "Box3", 30},    {70, "Box4", 71},
                 {111, "Box5", 1111}, {2, nullptr, 2},     {30, nullptr, 30},
                 {71, nullptr, 71},   {600, nullptr, 600}, {0, nullptr, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // A fresh scene for each case, so boxes placed by an earlier one are not counted.
        load(countersScene(27, 40, 40));
        frames(1);
        takePlays();
        manager().Count = c.count;
        frames(1);
        EXPECT_EQ(manager().Count, c.after);
        auto plays = takePlays();
        if (!c.box) {
            EXPECT_EQ(boxes(), 0);
            EXPECT_TRUE(plays.empty());
            continue;
        }
        EXPECT_EQ(scene().spawnCount(c.box), 1);
        EXPECT_EQ(boxes(), 1);
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0].clipName, "stageend");
        EXPECT_EQ(plays[0].volumeScale, 2.0f);
        sb::GameObject* box = scene().find(c.box);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->transform().position(), glm::vec3(4, 0, 7));
        // A quaternion and its negative are the same rotation, hence the absolute value of the dot
        // product.
        EXPECT_GT(std::abs(glm::dot(box->transform().rotation(),
                                    object("BoxSpot")->transform().rotation())),
                  0.9999f);
        frames(1);
        EXPECT_EQ(boxes(), 1) << "the step off the threshold keeps it from hitting again";
    }
}

// With all stage counts 0 the thresholds become 1, 2, 3 and 4. Each step of 1 lands on the next
// threshold, which is tested later in the same update, so the count runs 1, 2, 3, 4 and ends at 4
// + 1000 = 1004.
TEST_F(GameTest, ZeroStageCountsPlaceAllFourBoxesInOneFrame) {
    load(countersScene(0, 0, 0));
    frames(1);
    takePlays();
    component<game::StageManager>("StageManager")->Count = 1;
    frames(1);
    for (const char* box : {"Box2", "Box3", "Box4", "Box5"}) EXPECT_EQ(scene().spawnCount(box), 1);
    EXPECT_EQ(takePlays().size(), 4u);
    EXPECT_EQ(component<game::StageManager>("StageManager")->Count, 1004);
}

}  // namespace
}  // namespace gametest
