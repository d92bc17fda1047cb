/*
 * Runs the file-backed settings store against real scratch folders and checks both what it returns
 * and what it leaves on disk. A save goes to a temporary that is then renamed over settings.json,
 * and the tests make each of those two steps fail in turn. A load that finds no file succeeds with
 * the defaults, while one that finds an unusable file fails, sets that file aside and leaves a
 * readable one behind. The last test covers the choice of folder from environment values and
 * touches no disk.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/settings/FileSettingsStore.h"
#include "engine/settings/SettingsJson.h"
#include "tests/support/ScratchDir.h"

namespace sb {
namespace {

namespace fs = std::filesystem;

// Directory iteration has no set order, so the names are sorted to compare with a fixed list.
// Subfolders are listed as well as files.
std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Binary mode keeps bytes such as \r\n as given. The stream is a temporary that closes at the end
// of the statement, so the text is on disk before a store opens the file.
void write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Serves both as the settings to save and as the earlier contents that a load has to overwrite.
Settings chosen() {
    Settings s;
    s.musicVolume = 0.4f;
    s.leftHanded = true;
    s.quality = render::RenderQuality::Low;
    return s;
}

// What one run keeps, the next run reads: the store is made afresh, as at a new start.
TEST(FileSettingsStore, WhatOneRunKeepsTheNextReads) {
    const test::ScratchDir dir("stagebreak-settings");
    const std::string folder = dir.file("config/stagebreak");  // made on the first write
    {
        // The inner scope ends this store before the second is made, so the values can reach the
        // second only through the folder.
        FileSettingsStore first(folder);
        Settings s;
        std::string problem;
        EXPECT_TRUE(first.load(s, problem)) << "the first run finds nothing: no problem";
        EXPECT_EQ(s, Settings{});
        std::string err;
        ASSERT_TRUE(first.save(chosen(), err)) << err;
    }
    FileSettingsStore second(folder);
    Settings s;
    std::string problem;
    ASSERT_TRUE(second.load(s, problem)) << problem;
    EXPECT_EQ(s, chosen());
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"settings.json"}) << "no temporary left";
}

TEST(FileSettingsStore, AWriteReplacesTheFileWholeOrLeavesTheOldOne) {
    const test::ScratchDir dir("stagebreak-settings");
    FileSettingsStore store(dir.path().string());
    std::string err;
    ASSERT_TRUE(store.save(chosen(), err)) << err;
    const std::string kept = dir.read("settings.json");

    // The temporary cannot be made: the write fails and the old file stands as it was.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    Settings other;
    other.haptics = false;
    const bool saved = store.save(other, err);
    // Write access returns before the checks: a folder without it lets no entry be made or
    // removed. The checks themselves need only to read.
    fs::permissions(dir.path(), fs::perms::owner_all);
    if (::geteuid() != 0) {  // root writes anywhere
        EXPECT_FALSE(saved);
        EXPECT_NE(err.find("cannot write"), std::string::npos) << err;
        EXPECT_EQ(dir.read("settings.json"), kept);
    }

    // The rename cannot replace it (the settings' name is a folder's): nothing is half done
    // and the temporary goes.
    const test::ScratchDir dir2("stagebreak-settings");
    // A file cannot be renamed over a folder. This folder's parent stays writable, so the
    // temporary can be made and the failure falls on the rename.
    fs::create_directories(dir2.path() / "settings.json" / "inside");
    FileSettingsStore blocked(dir2.path().string());
    EXPECT_FALSE(blocked.save(chosen(), err));
    EXPECT_NE(err.find("cannot replace"), std::string::npos) << err;
    EXPECT_EQ(filesIn(dir2.path()), std::vector<std::string>{"settings.json"});
}

TEST(FileSettingsStore, ABrokenOrForeignFileIsReportedKeptAsideAndReplacedByTheDefaults) {
    // The rows fail at successive stages: text cut short, bytes that are not text, valid JSON
    // without the stagebreakSettings key, and a settings file with one value out of range. The
    // second field is a fragment the message must contain.
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"{\"stagebreakSettings\": 1, \"musicVolume\": 0.", "not JSON"},
        {"\x89PNG\r\n\x1a\n", "not JSON"},
        {R"({"window": {"width": 800}})", "not a Stagebreak settings file"},
        {R"({"stagebreakSettings": 1, "controlSize": 9})", "controlSize is 9"},
    };
    for (const auto& c : cases) {
        const test::ScratchDir dir("stagebreak-settings");
        const std::string path = dir.file("settings.json");
        write(path, c.text);
        FileSettingsStore store(dir.path().string());
        // Starting from other values shows that a failed load writes the defaults into its
        // argument instead of leaving it alone.
        Settings s = chosen();
        std::string problem;
        EXPECT_FALSE(store.load(s, problem)) << c.text;
        EXPECT_EQ(s, Settings{});
        EXPECT_NE(problem.find(path), std::string::npos) << "names the file: " << problem;
        EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
        EXPECT_EQ(dir.read("settings.json.bad"), c.text) << "the player's file is kept aside";
        Settings again = chosen();
        // The same store loads again with nothing saved in between, so the failed load itself must
        // have put the readable file there.
        EXPECT_TRUE(store.load(again, problem)) << "the defaults took its place: " << problem;
        EXPECT_EQ(again, Settings{});
    }
}

TEST(FileSettingsStore, TheFolderFollowsTheXdgRules) {
    // A null pointer stands for an unset variable and "" for one that is set but empty. With
    // neither variable set the result is an empty string, not a relative folder.
    const struct {
        const char* xdg;
        const char* home;
        const char* folder;
    } cases[] = {
        {"/cfg", "/home/p", "/cfg/stagebreak"},
        {nullptr, "/home/p", "/home/p/.config/stagebreak"},
        {"", "/home/p", "/home/p/.config/stagebreak"},
        {"relative/cfg", "/home/p", "/home/p/.config/stagebreak"},  // a relative one is ignored
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        const std::map<std::string, const char*> env = {{"XDG_CONFIG_HOME", c.xdg},
                                                        {"HOME", c.home}};
        // The lookup is passed in as a function, so the cases need not change the process's own
        // environment, which other tests share.
        const std::string folder = desktopSettingsFolder([&](const char* name) {
            auto it = env.find(name);
            return it == env.end() ? nullptr : it->second;
        });
        EXPECT_EQ(folder, c.folder) << (c.xdg ? c.xdg : "(unset)");
    }
}

}  // namespace
}  // namespace sb
