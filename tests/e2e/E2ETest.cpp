// Runs every console script in tests/e2e against the built executable
// (headless, real scenes) and compares its output and exit status with what
// the script expects (see ScriptExpectation.h).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/e2e/ScriptExpectation.h"

namespace fs = std::filesystem;

namespace {

// Tests run from the repository root.
const fs::path kScriptDir = "tests/e2e";

// A file that can't be opened reads as an empty string. Binary mode keeps line endings as they are
// in the file.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs when gtest registers the cases, before any test starts. With the error_code overload a
// missing directory gives an empty list instead of an exception. The names are sorted because a
// directory is listed in no particular order.
std::vector<std::string> scriptNames() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(kScriptDir, ec))
        if (entry.path().extension() == ".txt" && entry.path().filename() != "CMakeLists.txt")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Nothing is special to the shell inside single quotes except the quote itself, so each one closes
// the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string shellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct RunResult {
    int status = -1;
    std::string out, err;
};

// The output files carry the script's name and the process id, so that cases running side by side
// don't write over each other. Both are read before they are removed.
RunResult runScript(const fs::path& script, const std::vector<std::string>& args) {
    fs::path tmp = fs::temp_directory_path() /
                   ("stagebreak-e2e-" + script.stem().string() + "-" + std::to_string(getpid()));
    std::string cmd =
        shellQuote(STAGEBREAK_EXE) + " --headless --script " + shellQuote(script.string());
    for (const std::string& a : args) cmd += " " + shellQuote(a);
    // The two streams go to separate files because the test judges them by different rules.
    cmd += " >" + shellQuote(tmp.string() + ".out") + " 2>" + shellQuote(tmp.string() + ".err");
    RunResult r;
    int raw = std::system(cmd.c_str());
    // system() returns a wait status, not the exit code, so the code has to be unpacked. If the
    // shell did not exit normally the status is -1, which no real exit code equals.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = readFile(tmp.string() + ".out");
    r.err = readFile(tmp.string() + ".err");
    fs::remove(tmp.string() + ".out");
    fs::remove(tmp.string() + ".err");
    return r;
}

class ConsoleScript : public testing::TestWithParam<std::string> {};

TEST_P(ConsoleScript, MatchesExpectedOutput) {
    const fs::path script = kScriptDir / (GetParam() + ".txt");
    const fs::path expected = kScriptDir / (GetParam() + ".out");
    ASSERT_TRUE(fs::exists(expected)) << expected << " is missing";
    // The script is parsed before it is run, since its comments may hold the arguments for the
    // command line.
    e2e::ScriptExpectation x = e2e::parseExpectation(readFile(script), readFile(expected));
    RunResult r = runScript(script, x.args);
    EXPECT_EQ(r.status, x.exitStatus) << "stderr:\n" << r.err;
    // Expected error text may appear anywhere in stderr. A script that expects none must leave
    // stderr empty.
    if (!x.stderrContains.empty())
        EXPECT_NE(r.err.find(x.stderrContains), std::string::npos) << "stderr:\n" << r.err;
    else
        EXPECT_EQ(r.err, "");
    std::string diff = e2e::compareLines(x.stdoutLines, e2e::splitLines(r.out));
    EXPECT_EQ(diff, "") << "stdout:\n" << r.out;
}

// gtest allows only letters, digits and underscores in these names, so other characters become
// underscores. Names must also stay unique: scripts called a-b and a_b would clash.
INSTANTIATE_TEST_SUITE_P(Scripts, ConsoleScript, testing::ValuesIn(scriptNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string n = info.param;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

TEST(ScriptExpectation, ComparesNumbersWithinTheirToleranceAndWordsExactly) {
    struct Case {
        const char* expected;
        const char* actual;
        bool match;
    };
    // A number written -9~0.01 accepts -9.00499, which is 0.00499 off, but not -8.9, which is 0.1
    // off. Numbers without a tolerance must match, and * stands for any value.
    const Case cases[] = {
        {"get P.position = (0, 0, -9~0.01)", "get P.position = (0, 0, -9.00499)", true},
        {"get P.position = (0, 0, -9~0.01)", "get P.position = (0, 0, -8.9)", false},
        {"get P.position = (0, 0, -9~0.01)", "get P.position = (0.5, 0, -9)", false},
        {"spawns PlayerBullet = 3", "spawns PlayerBullet = 4", false},
        {"scene * = *", "scene Ingame = x", true},
        {"scene Ingame", "scene Ingame extra", false},
        {"{\"time\":0.05~0.001,\"objects\":*}", "{\"time\":0.0500000026,\"objects\":243}", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(e2e::compareLines({c.expected}, {c.actual}).empty(), c.match)
            << c.expected << " vs " << c.actual;
    // Output that stops early is a difference too, even if every line it has matches.
    EXPECT_NE(e2e::compareLines({"a", "b"}, {"a"}), "");
}

TEST(ScriptExpectation, ReadsDirectivesFromComments) {
    // The stderr text itself contains a colon, so only the one after the directive's name
    // separates. The expected output mixes line endings: the carriage return is dropped, and the
    // final newline adds no empty line.
    e2e::ScriptExpectation x = e2e::parseExpectation(
        "# exit: 2\n# stderr: error: unknown\n# args: --dt 0.5\nframes 1\n", "a\r\nb\n");
    EXPECT_EQ(x.exitStatus, 2);
    EXPECT_EQ(x.stderrContains, "error: unknown");
    EXPECT_EQ(x.args, (std::vector<std::string>{"--dt", "0.5"}));
    EXPECT_EQ(x.stdoutLines, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
