#pragma once
// The state of a ground enemy or gate minion. Hurt and Die are declared for the
// data but never entered: death is told by hp at 0 or below.
#include "engine/ui/NamedEnumTraits.h"

namespace game {

enum class EnemyState { Idle = 0, Move = 1, Attack = 2, Hurt = 3, Die = 4 };

inline constexpr const char* kEnemyStateNames[] = {"Idle", "Move", "Attack", "Hurt", "Die"};

}  // namespace game

namespace sb {
template <>
struct FieldTraits<game::EnemyState>
    : NamedEnumTraits<game::EnemyState, game::kEnemyStateNames, 5> {};
}  // namespace sb
