#pragma once
// The seed a run gives every random generator of the battle (BattleSettings, a test aid), so a
// scripted battle against a real server draws the same each time.
#include "battle/BattleSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Random.h"

namespace longshot {

// Seeds `rnd` when the run names a seed; otherwise it keeps the clock's.
inline void ApplyBattleSeed(Random& rnd, GameObject& owner) {
    if (const int seed = owner.engine().Service<BattleSettings>().seed; seed != 0)
        rnd.Seed(static_cast<std::uint32_t>(seed));
}

}  // namespace longshot
