#pragma once
// The page's arguments, from its address's query: anyone can type one, so every value is
// checked before the game sees it.
//
//   --scene NAME          a scene's name (letters, digits, '_'; the loader says if it exists)
//   --script FILE         a console script among the files packed with the page
//   --autopilot[=KIND]    the autopilot plays, as the expert or as KIND (novice, average,
//                         skilled, expert: the game checks the name)
//   --seed N              the autopilot's seed, 0 to 4294967295 (a game is one seed)
//   --bench-render S      the render benchmark for S seconds, more than 0 and at most a minute
//                         (the page stands still while it runs)
//   --render-scale F      the world drawn at F of the screen's pixels, 0.25 to 1, as on the
//                         desktop (over the menu's quality)
#include <cstdint>
#include <string>

#include "app/WindowedRunner.h"

namespace sb {

inline constexpr float kMaxPageBenchSeconds = 60.0f;
inline constexpr float kLowestPageRenderScale = 0.25f;
// The folders packed with the page: a script is read from these and nowhere else (not from
// the browser's /dev, whose tty asks the player to type commands).
inline constexpr const char* kPackedFolders[] = {"scenes", "assets", "bench"};

struct PageArguments {
    WindowedOptions options;
    bool autopilot = false;
    std::string autopilotKind;  // empty: the expert
    std::uint32_t seed = 1;
};

// argv as main() gets it. False with err saying which argument and why.
bool parsePageArguments(int argc, const char* const* argv, PageArguments& out, std::string& err);

// A relative or root-based path ("bench/render/x.txt", "/scenes/a.txt") to a regular file
// inside one of kPackedFolders, with no '..' or '.' segments. False with err otherwise.
bool isPackedFile(const std::string& path, std::string& err);

}  // namespace sb
