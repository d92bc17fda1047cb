#pragma once
// Where the game's data (scenes/ and assets/) is, wherever the executable is started from.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sb {

// The environment variable that points the executable at its data, like --data.
inline constexpr const char* kDataEnvironmentVariable = "STAGEBREAK_DATA";

struct DataRootSearch {
    std::string asked;                 // --data DIR; empty when not given
    std::string fromEnvironment;       // $STAGEBREAK_DATA; empty when not set
    std::filesystem::path current;     // the working folder
    std::filesystem::path executable;  // the running executable's file
};

// The folder holding scenes/ and assets/. A folder that was asked for (--data, then the
// environment variable) is the only one tried; otherwise the working folder (a run from the
// repository), then the executable's folder and each folder above it (build/stagebreak in the
// repository), and for an installed PREFIX/bin/stagebreak, PREFIX/share/stagebreak.
// Empty when none holds both; `looked` lists every folder tried, in order.
[[nodiscard]] std::optional<std::string> findDataRoot(const DataRootSearch& search,
                                                      std::vector<std::string>& looked);

// The message for a failed search: where it looked and how to point the game at its data.
std::string dataRootNotFound(const std::vector<std::string>& looked);

}  // namespace sb
