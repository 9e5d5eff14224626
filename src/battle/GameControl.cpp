#include "battle/GameControl.h"

namespace longshot {

std::optional<GameControl::Resolution> GameControl::BattleResolution(int, int) {
    return std::nullopt;
}

void GameControl::Start() {}

}  // namespace longshot
