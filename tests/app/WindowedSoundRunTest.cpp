// The windowed game's sound goes through SDL_mixer to the device: SDL's disk driver stands in
// for a sound card and writes what the device was given to a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/ScratchDir.h"

namespace {

TEST(WindowedSound, TheTitleMusicReachesTheSoundDevice) {
    // Files of this run's own: another checkout may run the same test at the same time.
    const sb::test::ScratchDir dir("stagebreak-sound");
    const std::string raw = dir.file("title.raw"), log = dir.file("run.log");
    const std::string command = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=\"" + raw + "\" \"" +
                                SB_STAGEBREAK_EXE "\" --screenshot \"" + dir.file("title.png") +
                                "\" --at 3 --scene Title > \"" + log + "\" 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command << "\n" << dir.read("run.log");

    std::ifstream file(raw, std::ios::binary);
    ASSERT_TRUE(file) << "the sound device wrote nothing to " << raw;
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    std::copy_n(bytes.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
    ASSERT_GT(samples.size(), 4096u);  // some of a second of 16-bit stereo
    const auto isLoud = [](int16_t s) { return s > 300 || s < -300; };
    // The device plays silence in real time while the scene loads, which on a loaded machine
    // can be most of the run: the music is judged from its first sound on.
    const auto first = std::find_if(samples.begin(), samples.end(), isLoud);
    ASSERT_NE(first, samples.end()) << "the music is silent";
    const auto heard = samples.end() - first;
    const auto loud = std::count_if(first, samples.end(), isLoud);
    EXPECT_GT(heard, 4096) << "the music started only at the very end";
    EXPECT_GT(loud, heard / 10) << "the music is (almost) silent";
}

}  // namespace
