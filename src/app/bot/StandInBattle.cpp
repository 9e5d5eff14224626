#include "app/bot/StandInBattle.h"

#include "app/automation/ObjectLookup.h"

namespace longshot::bot {

StandInBattle::StandInBattle(Engine& engine, BotHands& hands, StandInOptions, std::uint32_t)
    : engine_(engine), hands_(hands) {}

void StandInBattle::Step() {
    if (left_ || hands_.busy()) return;
    // The score table's MENU is also there while SCORE shows the table mid-battle; the caption
    // that the battle is over is only on the final table.
    if (!automation::Locate(engine_, "ZeroTime").active) return;
    left_ = hands_.Tap("GoToMenu");
}

}  // namespace longshot::bot
