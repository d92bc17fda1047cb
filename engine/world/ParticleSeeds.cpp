/*
 * Hashes an object's name and mixes in a running creation count, so systems sharing a name still
 * get different seeds.
 */
#include "engine/world/ParticleSeeds.h"

namespace sb {

uint32_t ParticleSeeds::hashName(std::string_view name) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return h;
}

uint32_t ParticleSeeds::next(std::string_view objectName) {
    ++created_;
    return hashName(objectName) ^ (created_ * 2654435761u);
}

}  // namespace sb
