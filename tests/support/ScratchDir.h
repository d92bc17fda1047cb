#pragma once
// A folder of one test's own under the system's temporary folder. Its name is made unique by
// mkdtemp, so two runs of the suites at once (two checkouts on one machine, or one build
// folder run twice) never write, read or delete each other's files; it is removed with
// everything in it when the test is done with it.
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sb::test {

class ScratchDir {
  public:
    // `label` starts the folder's name, so a folder left by a killed run says whose it was.
    explicit ScratchDir(std::string_view label) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(label) + "-XXXXXX")).string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!::mkdtemp(name.data()))
            throw std::runtime_error("cannot make a scratch folder " + pattern + ": " +
                                     std::strerror(errno));
        path_ = name.data();
    }
    ~ScratchDir() {
        std::error_code ignored;  // a folder that cannot go is not the test's failure
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    // The path of a file called `name` in the folder, as a string for command lines.
    [[nodiscard]] std::string file(std::string_view name) const { return (path_ / name).string(); }
    // What the file `name` in the folder holds (empty when there is none): a run's log for
    // a failure's message, before the folder goes.
    [[nodiscard]] std::string read(std::string_view name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

  private:
    std::filesystem::path path_;
};

}  // namespace sb::test
