// The console contract: each command's output and its errors.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/console/Console.h"
#include "tests/engine/core/Probe.h"

using namespace sbtest;

namespace {

// Gives each test its own engine with a small scene and a console that writes to a string stream.
// Two objects share the name Enemy, so tests can tell commands that act on the first match from
// those that act on all. The console is built from the engine and the stream, so it must be
// declared after both; it is then also destroyed before them.
class ConsoleCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string err;
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs on a
        // scene that did not load.
        ASSERT_TRUE(engine.loadSceneFromText(R"({
          "objects": [
            {"name": "Hero", "tag": "PLAYER", "position": [1, 2, 3],
             "components": [{"type": "Carrier", "speed": 0.11}, {"type": "Probe", "label": "hero"}]},
            {"name": "Enemy", "components": [{"type": "Probe", "label": "e1"}]},
            {"name": "Enemy", "components": [{"type": "Probe", "label": "e2"}]}
          ],
          "templates": [{"name": "Shot", "components": [{"type": "Carrier", "count": 7}]},
                        {"name": "Target", "components": [{"type": "Probe", "label": "t"}]}]
        })",
                                             "console.json", err))
            << err;
    }
    // Runs one line and returns what that line printed, since the stream is emptied first. The
    // result and error text are kept in ok and lastError and overwritten by the next run, so they
    // must be checked before it.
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
    // Floats print with nine significant digits, enough to read back the same float; 0.11 has no
    // exact float and shows as 0.109999999.
    EXPECT_EQ(run("get Hero.Carrier.speed"), "Hero.Carrier.speed = 0.109999999\n");
    EXPECT_EQ(run("get Hero.Carrier.twice"), "Hero.Carrier.twice = 0.219999999\n");
    EXPECT_EQ(run("get Hero.Carrier.flag"), "Hero.Carrier.flag = false\n");
    EXPECT_EQ(run("get Hero.Carrier.target"), "Hero.Carrier.target = none\n");
    EXPECT_EQ(run("get Hero.position"), "Hero.position = (1, 2, 3)\n");
    EXPECT_EQ(run("get Hero.tag"), "Hero.tag = PLAYER\n");
    EXPECT_EQ(run("get Hero.active"), "Hero.active = true\n");
    // The @ prefix addresses a template and not an object in the scene.
    EXPECT_EQ(run("get @Shot.Carrier.count"), "@Shot.Carrier.count = 7\n");
}

TEST_F(ConsoleCommands, SetWritesTheSamePaths) {
    run("set Hero.Carrier.offset (4, 5, 6)");
    EXPECT_TRUE(ok) << lastError;
    run("set Hero.Carrier.target Enemy");
    EXPECT_EQ(run("get Hero.Carrier.offset"), "Hero.Carrier.offset = (4, 5, 6)\n");
    EXPECT_EQ(run("get Hero.Carrier.target"), "Hero.Carrier.target = Enemy\n");
    // The template is changed before the spawn, so the 9 read from the new object proves that
    // copies start from the template's current values.
    run("set @Shot.Carrier.count 9");
    run("spawn Shot at (0, 1, 0)");
    EXPECT_EQ(run("get Shot.Carrier.count"), "Shot.Carrier.count = 9\n");
    EXPECT_EQ(run("spawns Shot"), "spawns Shot = 1\n");
    run("set Hero.Probe.enabled false");
    EXPECT_EQ(run("get Hero.Probe.enabled"), "Hero.Probe.enabled = false\n");
    run("set Hero.active false");
    // count takes in active objects only, so Hero drops to zero though it still exists.
    EXPECT_EQ(run("count Hero"), "count Hero = 0\n");
}

TEST_F(ConsoleCommands, CallFramesSecondsAndContacts) {
    run("call Hero.Probe.Fire");
    EXPECT_TRUE(ok) << lastError;
    EXPECT_EQ(run("count Enemy"), "count Enemy = 2\n");
    run("contact-all Enemy BULLET");
    run("contact Hero WALL");
    auto* hero = engine.scene()->find("Hero")->getComponent<Probe>();
    // call has acted by now, before any frame has run, while the contact queued after it still
    // waits.
    EXPECT_EQ(hero->fired, 1);
    EXPECT_EQ(hero->contacts, 0);  // contacts arrive in the next frame
    run("frames 3");
    // Three frames ran and the contact arrived once: a queued contact is delivered and then
    // forgotten.
    EXPECT_EQ(hero->contacts, 1);
    EXPECT_EQ(hero->lastTag, "WALL");
    for (auto& o : engine.scene()->objects())
        if (o->name() == "Enemy") {
            EXPECT_EQ(o->getComponent<Probe>()->lastTag, "BULLET");
        }
    EXPECT_EQ(engine.time().frameCount, 3u);
    run("seconds 1");
    // One second at the default 1/60 s is 60 frames on top of the 3 already run.
    EXPECT_EQ(engine.time().frameCount, 63u);
    EXPECT_EQ(run("scene"), "scene test\n");
    // The first 22 characters end just after the time key, before its value, which this test
    // leaves open.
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
    // Events keep the order of the commands, so index 1 is the pointer event, aimed at Hero by
    // name and not by its coordinates.
    EXPECT_EQ(engine.input().frameEvents()[1].target.get(), engine.scene()->find("Hero"));
    run("touch up 3 100 200");
    run("frames 2");
    // Finger 3 is gone after its release; finger 4 was never lifted and stays.
    EXPECT_EQ(engine.input().touches().size(), 1u);
}

TEST_F(ConsoleCommands, BadCommandsAndArgumentsAreErrors) {
    // Each line is wrong in one way: unknown command, missing or malformed argument, unknown
    // object, component, field or method. Carrier.twice can be read by get but has no setter, so
    // set must refuse it.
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
    // Comment lines and blank lines succeed and do nothing, so scripts may contain both.
    run("# a comment");
    EXPECT_TRUE(ok);
    run("   ");
    EXPECT_TRUE(ok);
}

// The calls the copy of Target got, in order.
std::vector<std::string> targetCalls() {
    std::vector<std::string> calls;
    // Comparing rfind(prefix, 0) with 0 tests for a leading prefix. Only Target's probe carries
    // the label t, so calls to Hero and the Enemies fall out; t:late is left out as well, so the
    // expected lists need not mention it.
    for (const std::string& c : callLog())
        if (c.rfind("t:", 0) == 0 && c != "t:late") calls.push_back(c);
    return calls;
}

TEST_F(ConsoleCommands, AContactReachesAJustSpawnedObjectAfterItsStartInTheNextFrame) {
    // 1/60 s: the first frame has no physics step; the contact still arrives in it.
    callLog().clear();
    run("spawn Target");
    run("contact Target BULLET");
    EXPECT_TRUE(ok) << lastError;
    // Spawning creates and enables the object at once, but its start waits for the next frame. The
    // contact has to wait too, or it would reach an object that has not started.
    const std::vector<std::string> beforeTheFrame = {"t:create", "t:enable"};
    EXPECT_EQ(targetCalls(), beforeTheFrame);
    run("frames 1");
    const std::vector<std::string> firstFrame = {"t:create", "t:enable", "t:start",
                                                 "t:contact BULLET", "t:update"};
    EXPECT_EQ(targetCalls(), firstFrame);

    // In a frame with physics steps it comes with the first step's contacts.
    callLog().clear();
    // The time left over, 0.0167 s, was too short for a 0.02 s step. With 0.05 s more it comes to
    // 0.0667 s, three steps and 0.0067 s to spare.
    console.setFrameTime(0.05f);
    run("contact-all Target WALL");
    run("frames 1");
    // 1/60 s left over from the first frame and 0.05 s: three steps of 0.02 s.
    const std::vector<std::string> steppedFrame = {"t:physics", "t:contact WALL", "t:physics",
                                                   "t:physics", "t:update"};
    EXPECT_EQ(targetCalls(), steppedFrame);
}

TEST_F(ConsoleCommands, AContactToAnObjectRemovedBeforeTheFrameIsDropped) {
    run("spawn Target");
    run("frames 1");
    run("contact Target BULLET");
    // The contact is queued before the object goes, so the queue still refers to it when the frame
    // delivers. The removal is flushed here to make the object really gone by then. The log is
    // cleared afterwards, so calls made during removal do not count.
    engine.scene()->destroy(*engine.scene()->find("Target"));
    engine.scene()->flushRemovals(false);
    callLog().clear();
    run("frames 1");
    EXPECT_TRUE(targetCalls().empty());
}

TEST_F(ConsoleCommands, HelpListsEveryCommandWithItsUsage) {
    const std::string help = run("help");
    EXPECT_TRUE(ok) << lastError;
    std::istringstream lines(help);
    std::string line;
    // The command list and the printed lines are walked in step, which checks order as well as
    // content. Each line must begin with the usage and two spaces, and each usage with the
    // command's own name.
    for (const sb::ConsoleCommand& command : sb::Console::commands()) {
        ASSERT_TRUE(std::getline(lines, line)) << "help stops before " << command.name;
        EXPECT_EQ(line.rfind(command.usage + "  ", 0), 0u) << line;
        EXPECT_NE(line.find(command.help), std::string::npos) << line;
        EXPECT_EQ(command.usage.rfind(command.name, 0), 0u) << command.usage;
    }
    // The read must fail here; a line left over would be help for something that is not in the
    // list.
    EXPECT_FALSE(std::getline(lines, line)) << "extra line: " << line;
}

TEST_F(ConsoleCommands, ObjectsListsActiveObjectsWithPathsAndComponents) {
    // The second argument is the parent, so the new object's path is Hero/Muzzle. It has no
    // components and its line ends at the colon.
    engine.scene()->createObject("Muzzle", engine.scene()->find("Hero"));
    engine.scene()->createObject("Off").setActive(false);
    EXPECT_EQ(run("objects"),
              "object Hero: Carrier, Probe\n"
              "object Enemy: Probe\n"
              "object Enemy: Probe\n"
              "object Hero/Muzzle:\n");
    // PREFIX matches the start of the path or of the name.
    EXPECT_EQ(run("objects Her"), "object Hero: Carrier, Probe\nobject Hero/Muzzle:\n");
    // The path starts with Hero, so this matches by the name alone, while Her above finds Muzzle
    // through its path.
    EXPECT_EQ(run("objects Muz"), "object Hero/Muzzle:\n");
    EXPECT_EQ(run("objects Nothing"), "");
    EXPECT_TRUE(ok);
}

// `where` reads every object of a name, where `get` reads only the first.
TEST_F(ConsoleCommands, WhereListsEachActiveObjectOfANameWithPlaceHeadingAndValue) {
    sb::Scene& s = *engine.scene();
    // Objects keep the order of the scene text: Hero is 0 and the two Enemies are 1 and 2.
    sb::GameObject& second = *s.objects()[2];
    second.transform().setPosition({-4.5f, 0, 7});
    second.transform().setEulerAngles({0, 90, 0});  // facing +x
    s.createObject("Enemy").setActive(false);       // inactive: not listed
    const std::string lines = run("where Enemy Probe.label");
    // A line holds the position, then the heading's x and z, then the value. The first Enemy is
    // unturned and faces +z, hence 0 1.
    ASSERT_EQ(lines.rfind("at 0 0 0 0 1 e1\nat -4.5 0 7 ", 0), 0u) << lines;
    float fx = 0, fz = 0;
    char label[8] = {};
    // Reading starts two characters past the 7 that ends the second position. The heading of a 90
    // degree turn is not exact in floats, so it is parsed and compared with a tolerance. %7s
    // leaves room for the terminator in label[8].
    ASSERT_EQ(std::sscanf(lines.c_str() + lines.find("7 ") + 2, "%f %f %7s", &fx, &fz, label), 3);
    EXPECT_NEAR(fx, 1.0f, 1e-5f);
    EXPECT_NEAR(fz, 0.0f, 1e-5f);
    EXPECT_STREQ(label, "e2");
    // Leaving out the field removes a space and a two-letter label from each of two lines, six
    // characters in all.
    EXPECT_EQ(run("where Enemy").size(), lines.size() - 6) << "without a field, no value";
    EXPECT_EQ(run("where Hero Carrier.speed"), "at 1 2 3 0 1 0.109999999\n");
    EXPECT_EQ(run("where Nobody"), "");
    EXPECT_TRUE(ok);
    struct Bad {
        const char* line;
        const char* says;
    } bad[] = {{"where", "usage: where NAME [COMPONENT.FIELD]"},
               {"where Enemy Probe", "'Probe' is not COMPONENT.FIELD"},
               {"where Enemy Probe.label.x", "is not COMPONENT.FIELD"},
               {"where Enemy Probe.nope", "Enemy.Probe has no field or property 'nope'"},
               {"where Hero Nothing.speed", "'Hero' has no component Nothing"},
               {"where Enemy Carrier.speed", "'Enemy' has no component Carrier"},
               {"where A B C", "usage:"}};
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.line);
        // Printing must wait until the whole request has been checked, so a failing command leaves
        // the output empty.
        EXPECT_EQ(run(b.line), "") << "an error prints no half list";
        EXPECT_FALSE(ok);
        EXPECT_NE(lastError.find(b.says), std::string::npos) << lastError;
    }
}

TEST(ConsoleState, IsOneLineOfValidJsonThatKeepsEveryCharacterOfTheName) {
    sb::Engine engine{testTypes()};
    // The name holds what JSON must escape: quotes, a control character and a tab. The hex escape
    // ends at the backslash after it; a hex digit in that place would be taken as part of it.
    engine.createEmptyScene("odd \"name\"\x01\ttab");
    std::ostringstream out;
    sb::Console console{engine, out};
    std::string err;
    ASSERT_TRUE(console.execute("frames 2", err)) << err;
    ASSERT_TRUE(console.execute("state", err)) << err;
    const std::string text = out.str();
    // The only newline is the last character, so a reader can take the state one line at a time.
    ASSERT_EQ(text.find('\n'), text.size() - 1) << text;
    // parse throws on malformed text, which fails the test before any field is compared.
    const auto state = nlohmann::json::parse(text);
    EXPECT_EQ(state["scene"], "odd \"name\"\x01\ttab");
    EXPECT_NEAR(state["time"].get<double>(), 2.0 / 60.0, 1e-6);
    EXPECT_EQ(state["frame"], 2);
    EXPECT_EQ(state["objects"], 0);
    EXPECT_EQ(state["pendingCalls"], 0);
    EXPECT_EQ(state["routines"], 0);
}

// Counts and ids that do not fit, and numbers that are not finite, are refused and
// change nothing.
TEST_F(ConsoleCommands, OutOfRangeAndNonFiniteNumbersAreRefused) {
    // 18446744073709551616 is 2^64, one more than an unsigned 64-bit count can hold, and must not
    // wrap to 0. 1e999 is written as an ordinary number but is too large for a float, so it is
    // refused like inf.
    const char* bad[] = {"frames 99999999999999999999",
                         "frames 18446744073709551616",
                         "touch down 99999999999999999999 1 2",
                         "touch down 1 nan 2",
                         "touch move 1 2 inf",
                         "touch down 1 1e999 2",
                         "pointer down Hero 99999999999999999999",
                         "pointer down Hero 4 at nan 2",
                         "pointer up Hero at 1 -inf",
                         "set Hero.position (1, 2, nan)",
                         "set Hero.rotation (inf, 0, 0)",
                         "set Hero.Carrier.speed nan",
                         "set Hero.Carrier.speed -inf",
                         "set Hero.Carrier.offset (1, NAN, 0)",
                         "set Hero.Carrier.tint (1, 1, 1, infinity)",
                         "spawn Shot at (nan, 0, 0)",
                         "spawn Shot at (0, 1e999, 0)",
                         "seconds nan",
                         "seconds inf"};
    for (const char* line : bad) {
        run(line);
        EXPECT_FALSE(ok) << line;
        EXPECT_FALSE(lastError.empty()) << line;
    }
    EXPECT_EQ(run("get Hero.position"), "Hero.position = (1, 2, 3)\n");
    EXPECT_EQ(run("get Hero.Carrier.speed"), "Hero.Carrier.speed = 0.109999999\n");
    EXPECT_EQ(run("get Hero.Carrier.offset"), "Hero.Carrier.offset = (0, 0, 0)\n");
    EXPECT_EQ(run("spawns Shot"), "spawns Shot = 0\n");
    EXPECT_EQ(engine.time().frameCount, 0u);
    EXPECT_TRUE(engine.input().frameEvents().empty());
    run("frames 1");
    // Checked again after a frame, because input waits for the next frame and an event queued by a
    // refused command would show only now.
    EXPECT_TRUE(engine.input().frameEvents().empty());

    // The edges that fit are taken; a text field may hold the word "nan".
    run("touch down 9223372036854775807 1 2");
    EXPECT_TRUE(ok) << lastError;
    run("touch down -9223372036854775808 1 2");
    EXPECT_TRUE(ok) << lastError;
    run("set Hero.Carrier.words nan");
    EXPECT_TRUE(ok) << lastError;
    run("frames 1");
    // Exactly the two accepted touches arrive, in the order given, and the id comes through
    // without losing a digit.
    ASSERT_EQ(engine.input().frameEvents().size(), 2u);
    EXPECT_EQ(engine.input().frameEvents()[0].fingerId, 9223372036854775807LL);
}

// A number too small to keep all its digits is still a number (the nearest float);
// only one too large for a float is out of range.
TEST_F(ConsoleCommands, TinyPositiveNumbersAreNumbers) {
    // 1e-45 rounds to the smallest positive float, about 1.4e-45. Conversion routines may report
    // such results as a range error, so that report alone must not refuse the number.
    run("seconds 1e-45");
    EXPECT_TRUE(ok) << lastError;
    run("set Hero.Carrier.speed 1e-38");
    EXPECT_TRUE(ok) << lastError;
    // 1e-38 lies below the smallest normal float, about 1.18e-38, and is held with fewer bits,
    // hence the printed digits.
    EXPECT_EQ(run("get Hero.Carrier.speed"), "Hero.Carrier.speed = 9.99999935e-39\n");
    run("set Hero.Carrier.offset (1e-45, 0, -1e-40)");
    EXPECT_TRUE(ok) << lastError;
    // The largest float is about 3.4e38, so 1e39 is refused and the field keeps its earlier value.
    run("set Hero.Carrier.speed 1e39");
    EXPECT_FALSE(ok);
    EXPECT_EQ(run("get Hero.Carrier.speed"), "Hero.Carrier.speed = 9.99999935e-39\n");
}

// The README's command table is the console's own list: one row per command, in the
// order `help` gives, with the same usage and help.
TEST(ConsoleReadme, CommandTableAgreesWithHelp) {
    std::ifstream readme("README.md");
    ASSERT_TRUE(readme) << "run from the repository root";
    std::string line;
    // The body is empty: the loop ends on the table's heading or at the end of the file, and the
    // assertion after it tells the two apart.
    while (std::getline(readme, line) && line != "| command | effect |") {
    }
    ASSERT_TRUE(readme) << "README.md has no '| command | effect |' table";
    std::getline(readme, line);  // |---|---|
    std::vector<std::pair<std::string, std::string>> rows;
    // Rows are read until the first line that does not open with a bar and a backquote, so text
    // after the table is left alone.
    while (std::getline(readme, line) && line.rfind("| `", 0) == 0) {
        const size_t close = line.find("` | ");
        ASSERT_NE(close, std::string::npos) << line;
        // The opening takes three characters. In a row whose usage is "frames N" the closing mark
        // is at index 11, so 11 - 3 = 8 characters are taken.
        std::string usage = line.substr(3, close - 3);
        // A bar inside a Markdown table cell is written with a backslash before it. Each pass
        // erases one backslash and keeps the bar, so the loop ends when none is left.
        for (size_t at; (at = usage.find("\\|")) != std::string::npos;) usage.erase(at, 1);
        std::string help = line.substr(close + 4);
        if (help.size() >= 2 && help.substr(help.size() - 2) == " |") help.resize(help.size() - 2);
        rows.emplace_back(usage, help);
    }
    std::vector<std::pair<std::string, std::string>> commands;
    for (const sb::ConsoleCommand& c : sb::Console::commands())
        commands.emplace_back(c.usage, c.help);
    // Comparing whole vectors catches a missing, extra or reordered row as well as changed
    // wording.
    EXPECT_EQ(rows, commands);
}

}  // namespace
