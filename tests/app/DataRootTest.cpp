// The executable finds scenes/ and assets/ wherever it is started from, and says where it
// looked when it cannot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/DataRoot.h"
#include "tests/support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

// Makes a folder that counts as a data root: it needs both subfolders, though they may be empty.
// Missing parents are created along the way.
void makeData(const fs::path& dir) {
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "assets");
}

// One row of the search table. Paths are relative to the scratch folder, and an empty string
// stands for "not given" or, in expected, for "not found".
struct Case {
    const char* what;
    const char* asked;        // --data, relative to the scratch folder; "" when not given
    const char* environment;  // STAGEBREAK_DATA, likewise
    const char* current;      // the working folder
    const char* executable;   // the executable's file
    const char* expected;     // the folder found; "." for the working one; "" for none
};

TEST(DataRoot, SearchesTheAskedFolderTheWorkingFolderAndAroundTheExecutable) {
    const sb::test::ScratchDir dir("stagebreak-dataroot");
    const fs::path root = dir.path();
    makeData(root / "repo");  // repo/build/stagebreak
    fs::create_directories(root / "repo/build");
    makeData(root / "prefix/share/stagebreak");  // prefix/bin/stagebreak
    fs::create_directories(root / "prefix/bin");
    // Holds no data, so a search that starts here has to succeed by another route.
    fs::create_directories(root / "elsewhere");
    makeData(root / "mydata");
    // Has scenes but no assets, so it must not be accepted as a root.
    fs::create_directories(root / "onlyscenes/scenes");

    // The rows fix the order of precedence: the asked folder, the environment, the working folder,
    // then the places around the executable. The executables are bare paths that are never
    // created, so the search has to work from the path alone.
    const Case cases[] = {
        {"run in the repository", "", "", "repo", "elsewhere/stagebreak", "."},
        {"built executable from another folder", "", "", "elsewhere", "repo/build/stagebreak",
         "repo"},
        {"installed executable", "", "", "elsewhere", "prefix/bin/stagebreak",
         "prefix/share/stagebreak"},
        {"--data wins", "mydata", "repo", "repo", "repo/build/stagebreak", "mydata"},
        {"the environment next", "", "mydata", "repo", "repo/build/stagebreak", "mydata"},
        {"a folder pointed at is not fallen back from", "onlyscenes", "", "repo",
         "repo/build/stagebreak", ""},
        {"nowhere", "", "", "elsewhere", "elsewhere/stagebreak", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sb::DataRootSearch s;
        // An empty string leaves the member at its default, as when the option or variable is not
        // given.
        if (*c.asked) s.asked = (root / c.asked).string();
        if (*c.environment) s.fromEnvironment = (root / c.environment).string();
        s.current = root / c.current;
        s.executable = root / c.executable;
        std::vector<std::string> looked;
        const auto found = sb::findDataRoot(s, looked);
        if (!*c.expected) {
            // The streamed value is evaluated only when the check fails, which is when found holds
            // something to dereference.
            EXPECT_FALSE(found.has_value()) << *found;
            // With an empty list the loop below would check nothing and still pass.
            ASSERT_FALSE(looked.empty());
            const std::string message = sb::dataRootNotFound(looked);
            // The message has to name each place tried and both ways to point at a folder.
            for (const std::string& place : looked)
                EXPECT_NE(message.find(place), std::string::npos) << message;
            EXPECT_NE(message.find("--data"), std::string::npos) << message;
            EXPECT_NE(message.find(sb::kDataEnvironmentVariable), std::string::npos) << message;
            continue;
        }
        ASSERT_TRUE(found.has_value());
        // A hit in the working folder is reported as "." and not as its full path.
        const std::string want =
            std::string(c.expected) == "." ? std::string(".") : (root / c.expected).string();
        EXPECT_EQ(*found, want);
    }
}

// The real executable, started from a folder with no data in it, plays its headless frames.
TEST(DataRoot, TheBuiltGameRunsFromAnotherFolder) {
    const sb::test::ScratchDir dir("stagebreak-elsewhere");
    // The && keeps the game from starting in the wrong folder if cd fails. The frames command
    // arrives on standard input, and 2>&1 follows the redirection so that errors land in the log
    // too.
    const std::string command = "cd \"" + dir.path().string() + "\" && echo 'frames 2' | \"" +
                                SB_STAGEBREAK_EXE "\" --headless --scene Ingame > \"" +
                                dir.file("run.log") + "\" 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << dir.read("run.log");
    // Here --data names the scratch folder, which has neither scenes nor assets. Input comes from
    // /dev/null, so the game would meet the end of input rather than wait for commands.
    const std::string pointed = "\"" SB_STAGEBREAK_EXE "\" --headless --data \"" +
                                dir.path().string() + "\" < /dev/null > \"" + dir.file("bad.log") +
                                "\" 2>&1";
    EXPECT_NE(std::system(pointed.c_str()), 0);
    // A nonzero status could come from any failure; the variable's name in the log ties it to the
    // data search.
    EXPECT_NE(dir.read("bad.log").find("STAGEBREAK_DATA"), std::string::npos)
        << dir.read("bad.log");
}

}  // namespace
