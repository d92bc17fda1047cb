#pragma once

#include <string>
#include <vector>

#include "Synth.h"

namespace sfxgen {

constexpr int kMusicRate = 22050;  // Hz; music is long, half rate keeps the files small

// How long the in-game music lasts: the slowest autopilot games take about 30 minutes.
constexpr double kBattleMusicSeconds = 45 * 60.0;
// How long the title's music lasts for a player who waits on the title screen.
constexpr double kTitleMusicSeconds = 15 * 60.0;

// A long piece of music shipped as its sections once each: the game plays them in `order`
// (indices into `sections`, the clip names) as one clip. Written as NAME.json.
struct SectionPlan {
    std::string name;
    std::vector<std::string> sections;
    std::vector<int> order;
};

// The in-game theme's sections, the title theme's loop and the ending theme.
std::vector<Clip> makeMusic();
// The in-game music and the title's, as orders of the sections makeMusic writes.
std::vector<SectionPlan> makeMusicPlans();

}  // namespace sfxgen
