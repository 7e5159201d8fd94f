#pragma once
// The level and lane fields the enemies read and write. A narrow stand-in until the level
// controller lands: the hero's stand-in holds most of them; the boss count lives here until
// game_control has its own (then EnemyCount() returns game_control::enemyCount).
#include "hero/level_fields.hpp"

struct enemy_fields {
  inline static int enemyCount = 0;
};

inline int& EnemyCount() { return enemy_fields::enemyCount; }

// The title's draw of which look the idle figures take (title_script.randomThugsA once the title
// screen lands).
struct title_fields {
  inline static int randomThugsA = 0;
};

inline int& RandomThugsA() { return title_fields::randomThugsA; }
