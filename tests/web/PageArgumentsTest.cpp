// The page's address is typed by anyone: each argument is checked before the game sees it.
// The suites run from the repository's root, where scenes/ and bench/ are what the page packs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "web/app/PageArguments.h"

namespace {

// The outcome of one parse. The tests read args after a success and err after a refusal, so ok has
// to be checked first.
struct Parsed {
    bool ok = false;
    sb::PageArguments args;
    std::string err;
};

// Builds an argv the way a program receives it, with the page's name in slot 0 and the words after
// it. The pointers refer to the strings inside words, which is this function's own copy and lives
// until the return; looping by value instead of by reference would leave them dangling.
Parsed parse(std::vector<std::string> words) {
    std::vector<const char*> argv{"index.html"};
    for (const std::string& w : words) argv.push_back(w.c_str());
    Parsed p;
    p.ok = sb::parsePageArguments(static_cast<int>(argv.size()), argv.data(), p.args, p.err);
    return p;
}

TEST(PageArguments, TakesWhatThePageOffers) {
    // Here --autopilot is followed by another option, which must not be swallowed as its value:
    // autopilotKind stays empty and --bench-render still gets its 60. That 60 is also the upper
    // bound, since 60.5 is refused further down.
    const Parsed p = parse({"--scene", "Ingame", "--autopilot", "--bench-render", "60", "--script",
                            "/bench/render/largest_wave.txt", "--render-scale", "0.5"});
    ASSERT_TRUE(p.ok) << p.err;
    EXPECT_EQ(p.args.options.scene, "Ingame");
    EXPECT_TRUE(p.args.autopilot);
    EXPECT_FLOAT_EQ(p.args.options.benchSeconds, 60.0f);
    // The leading slash is dropped, so the packed file is found relative to the working folder.
    EXPECT_EQ(p.args.options.scriptPath, "bench/render/largest_wave.txt");
    EXPECT_FLOAT_EQ(p.args.options.renderScale, 0.5f);
    EXPECT_EQ(p.args.autopilotKind, "");  // a bare --autopilot is the expert
}

TEST(PageArguments, TakesAPlayerModelAndItsSeed) {
    // ?--autopilot=skilled&--seed=7 and ?--autopilot&--seed=7 as the page splits them.
    const Parsed named = parse({"--autopilot", "skilled", "--seed", "7"});
    ASSERT_TRUE(named.ok) << named.err;
    EXPECT_TRUE(named.args.autopilot);
    EXPECT_EQ(named.args.autopilotKind, "skilled");
    EXPECT_EQ(named.args.seed, 7u);
    // 4294967295 is the largest 32-bit unsigned value and must come through unchanged; one more is
    // refused in the table below.
    const Parsed bare = parse({"--autopilot", "--seed", "4294967295"});
    ASSERT_TRUE(bare.ok) << bare.err;
    EXPECT_EQ(bare.args.autopilotKind, "");
    EXPECT_EQ(bare.args.seed, 4294967295u);
}

TEST(PageArguments, RefusesEachBadValueSayingWhy) {
    // Each row pairs the words with a fragment the error must contain. "benchmark/x.txt" shows
    // that a folder has to match by its whole name, not by its first letters, and "Title\x01" that
    // a control character is shown as a question mark in the message.
    const struct {
        std::vector<std::string> words;
        const char* said;
    } cases[] = {
        {{"--bench-render", "1e30"}, "at most 60"},
        {{"--bench-render", "60.5"}, "at most 60"},
        {{"--bench-render", "0"}, "above 0"},
        {{"--bench-render", "-3"}, "above 0"},
        {{"--bench-render", "nan"}, "above 0"},
        {{"--bench-render", "inf"}, "above 0"},
        {{"--bench-render", "5s"}, "'5s'"},
        {{"--bench-render", ""}, "above 0"},
        {{"--bench-render"}, "needs a value"},
        {{"--script", "/dev/tty"}, "only the files packed with the page"},
        {{"--script", "/proc/self/environ"}, "only the files packed with the page"},
        {{"--script", "bench/../../etc/passwd"}, "plain path"},
        {{"--script", "bench//render/largest_wave.txt"}, "plain path"},
        {{"--script", "bench/render"}, "no file 'bench/render'"},  // a folder
        {{"--script", "scenes/none.txt"}, "no file"},
        {{"--script", "benchmark/x.txt"}, "only the files packed"},
        {{"--scene", "../Title"}, "scene's name"},
        {{"--scene", std::string(65, 'a')}, "scene's name"},
        {{"--scene", "Title\x01"}, "'Title?'"},
        {{"--render-scale", "0.2"}, "from 0.25 to 1"},
        {{"--render-scale", "1.5"}, "from 0.25 to 1"},
        {{"--render-scale", "nan"}, "from 0.25 to 1"},
        {{"--render-scale"}, "needs a value"},
        {{"--renderscale", "0.5"}, "unknown page argument '--renderscale'"},
        {{"--autopilot", "../x"}, "player model's name"},
        {{"--seed", "-1"}, "from 0 to 4294967295"},
        {{"--seed", "4294967296"}, "from 0 to 4294967295"},
        {{"--seed", "7x"}, "'7x'"},
        {{"--seed"}, "needs a value"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the joined words
    // tell which row it was.
    for (const auto& c : cases) {
        std::string joined;
        for (const std::string& w : c.words) joined += w + " ";
        const Parsed p = parse(c.words);
        EXPECT_FALSE(p.ok) << joined;
        EXPECT_NE(p.err.find(c.said), std::string::npos) << joined << "-> " << p.err;
    }
}

}  // namespace
