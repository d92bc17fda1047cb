// Replays the inputs kept for a fuzz target through its entry point in an
// ordinary build: the seeds and every input that once crashed
// (fuzz/regressions/TARGET/), so a fixed fault stays fixed without libFuzzer.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// Every file under dir; with onlyData, only scene files and console scripts
// (the seed folders hold code and expected outputs too).
std::vector<std::filesystem::path> inputsUnder(const std::string& dir, bool onlyData) {
    std::vector<std::filesystem::path> out;
    if (!std::filesystem::is_directory(dir)) return out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (!onlyData || ext == ".json" || ext == ".txt"))
            out.push_back(entry.path());
    }
    return out;
}

TEST(FuzzReplay, KeptInputsRunClean) {
    std::vector<std::filesystem::path> inputs;
    for (auto& p : inputsUnder(FUZZ_REGRESSIONS, false)) inputs.push_back(p);
    for (auto& p : inputsUnder(FUZZ_SEEDS, true)) inputs.push_back(p);
    ASSERT_FALSE(inputs.empty()) << "no inputs under " << FUZZ_REGRESSIONS << " or " << FUZZ_SEEDS;
    for (const auto& path : inputs) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string bytes = text.str();
        SCOPED_TRACE(path.string());
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                         bytes.size()),
                  0);
    }
}

}  // namespace
