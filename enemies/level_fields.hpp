#pragma once
// The level and lane fields the enemies read and write. A narrow stand-in until the level
// controller lands: the hero's stand-in holds most of them; the boss count lives here only while
// game_control has none of its own. EnemyCount() picks game_control::enemyCount by itself as soon
// as that exists, so the horde's count and the thugs' never part.
#include "hero/level_fields.hpp"

struct enemy_fields {
  inline static int enemyCount = 0;
};

template <class G = game_control>
int& EnemyCount() {
  if constexpr (requires { G::enemyCount; })
    return G::enemyCount;
  else
    return enemy_fields::enemyCount;
}

