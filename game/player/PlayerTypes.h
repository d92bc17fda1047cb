/*
 * Declares the one call that registers the player's components; the registry is only
 * forward-declared, so callers pull in no component headers.
 */
#pragma once

namespace sb {
class TypeRegistry;
}

namespace game {

void registerPlayerTypes(sb::TypeRegistry& registry);

}  // namespace game
