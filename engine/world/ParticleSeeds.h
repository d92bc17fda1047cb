#pragma once
// Per-scene source of particle seeds: each system created in a scene gets the
// next one, so two copies of one effect do not draw the same pattern and a
// replay of the same scene draws the same patterns again.
#include <cstdint>
#include <string_view>

#include "engine/core/SceneService.h"

namespace sb {

class ParticleSeeds : public SceneService {
  public:
    uint32_t next(std::string_view objectName);
    static uint32_t hashName(std::string_view name);

  private:
    uint32_t created_ = 0;
};

}  // namespace sb
