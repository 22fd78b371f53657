/*
 * Reached by name through reflect; switches the enemy's object off without destroying it.
 */
#include "runner/EnemyAI.h"

namespace wr {

void EnemyAI::DestroyEnemy() { object().setActive(false); }

} // namespace wr
