#include "app/bot/StandInBattle.h"

namespace longshot::bot {

StandInBattle::StandInBattle(Engine&, BotHands& hands, StandInOptions, std::uint32_t)
    : hands_(hands) {}

void StandInBattle::Step() {
    if (left_ || hands_.busy()) return;
    left_ = hands_.Tap("GoToMenu");
}

}  // namespace longshot::bot
