// The console contract: each command's output and its errors.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/console/Console.h"
#include "tests/engine/core/Probe.h"

using namespace sbtest;

namespace {

class ConsoleCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(engine.loadSceneFromText(R"({
          "objects": [
            {"name": "Hero", "tag": "PLAYER", "position": [1, 2, 3],
             "components": [{"type": "Carrier", "speed": 0.11}, {"type": "Probe", "label": "hero"}]},
            {"name": "Enemy", "components": [{"type": "Probe", "label": "e1"}]},
            {"name": "Enemy", "components": [{"type": "Probe", "label": "e2"}]}
          ],
          "templates": [{"name": "Shot", "components": [{"type": "Carrier", "count": 7}]}]
        })",
                                             "console.json", err))
            << err;
    }
    std::string run(const std::string& line) {
        out.str("");
        std::string err;
        ok = console.execute(line, err);
        lastError = err;
        return out.str();
    }
    sb::Engine engine{testTypes()};
    std::ostringstream out;
    sb::Console console{engine, out};
    bool ok = false;
    std::string lastError;
};

TEST_F(ConsoleCommands, GetPrintsFieldsPropertiesAndObjectState) {
    EXPECT_EQ(run("get Hero.Carrier.speed"), "Hero.Carrier.speed = 0.109999999\n");
    EXPECT_EQ(run("get Hero.Carrier.twice"), "Hero.Carrier.twice = 0.219999999\n");
    EXPECT_EQ(run("get Hero.Carrier.flag"), "Hero.Carrier.flag = false\n");
    EXPECT_EQ(run("get Hero.Carrier.target"), "Hero.Carrier.target = none\n");
    EXPECT_EQ(run("get Hero.position"), "Hero.position = (1, 2, 3)\n");
    EXPECT_EQ(run("get Hero.tag"), "Hero.tag = PLAYER\n");
    EXPECT_EQ(run("get Hero.active"), "Hero.active = true\n");
    EXPECT_EQ(run("get @Shot.Carrier.count"), "@Shot.Carrier.count = 7\n");
}

TEST_F(ConsoleCommands, SetWritesTheSamePaths) {
    run("set Hero.Carrier.offset (4, 5, 6)");
    EXPECT_TRUE(ok) << lastError;
    run("set Hero.Carrier.target Enemy");
    EXPECT_EQ(run("get Hero.Carrier.offset"), "Hero.Carrier.offset = (4, 5, 6)\n");
    EXPECT_EQ(run("get Hero.Carrier.target"), "Hero.Carrier.target = Enemy\n");
    run("set @Shot.Carrier.count 9");
    run("spawn Shot at (0, 1, 0)");
    EXPECT_EQ(run("get Shot.Carrier.count"), "Shot.Carrier.count = 9\n");
    EXPECT_EQ(run("spawns Shot"), "spawns Shot = 1\n");
    run("set Hero.Probe.enabled false");
    EXPECT_EQ(run("get Hero.Probe.enabled"), "Hero.Probe.enabled = false\n");
    run("set Hero.active false");
    EXPECT_EQ(run("count Hero"), "count Hero = 0\n");
}

TEST_F(ConsoleCommands, CallFramesSecondsAndContacts) {
    run("call Hero.Probe.Fire");
    EXPECT_TRUE(ok) << lastError;
    EXPECT_EQ(run("count Enemy"), "count Enemy = 2\n");
    run("contact-all Enemy BULLET");
    run("contact Hero WALL");
    auto* hero = engine.scene()->find("Hero")->getComponent<Probe>();
    EXPECT_EQ(hero->fired, 1);
    EXPECT_EQ(hero->lastTag, "WALL");
    run("frames 3");
    EXPECT_EQ(engine.time().frameCount, 3u);
    run("seconds 1");
    EXPECT_EQ(engine.time().frameCount, 63u);
    EXPECT_EQ(run("scene"), "scene test\n");
    EXPECT_EQ(run("state").substr(0, 22), "{\"scene\":\"test\",\"time\"");
}

TEST_F(ConsoleCommands, TouchAndPointerCommandsReachTheNextFramesInput) {
    run("touch down 3 100 200");
    EXPECT_TRUE(ok) << lastError;
    run("pointer down Hero 4 at 10 20");
    EXPECT_TRUE(ok) << lastError;
    EXPECT_TRUE(engine.input().touches().empty());  // handled in the next frame
    run("frames 1");
    ASSERT_EQ(engine.input().touches().size(), 2u);
    EXPECT_EQ(engine.input().touches()[0].position, glm::vec2(100, 200));
    EXPECT_EQ(engine.input().frameEvents()[1].target.get(), engine.scene()->find("Hero"));
    run("touch up 3 100 200");
    run("frames 2");
    EXPECT_EQ(engine.input().touches().size(), 1u);
}

TEST_F(ConsoleCommands, BadCommandsAndArgumentsAreErrors) {
    const char* bad[] = {"jump",
                         "frames -1",
                         "frames x",
                         "seconds",
                         "get Hero",
                         "get Hero.Carrier.nope",
                         "get Ghost.Carrier.speed",
                         "get Hero.Nothing.speed",
                         "set Hero.Carrier.speed fast",
                         "set Hero.Carrier.twice 1",
                         "call Hero.Probe.Nope",
                         "spawn Nope",
                         "spawn Shot at here",
                         "touch sideways 1 2 3",
                         "pointer down Ghost",
                         "load ../secrets",
                         "count"};
    for (const char* line : bad) {
        run(line);
        EXPECT_FALSE(ok) << line;
        EXPECT_FALSE(lastError.empty()) << line;
    }
    run("# a comment");
    EXPECT_TRUE(ok);
    run("   ");
    EXPECT_TRUE(ok);
}

}  // namespace
