#pragma once
// The menu decisions of the bot player, as plain functions of what the menu shows: what to do with
// the money it has in the gun store, and which game type to fight in. The menu round reads the
// widgets and acts; these say what to do.
#include <array>
#include <optional>
#include <string_view>

namespace longshot::bot {

// bot-spend: what the bot may spend its money on.
enum class Spend { None, Repairs, All };
// The setting's text ("none", "repairs", "all"); anything else is nullopt.
std::optional<Spend> ParseSpend(std::string_view text);

// The whole number a price or balance widget shows ("$ 3500", "2500 $", "4"): its digits, read
// as one number; nullopt when it shows none (not filled in yet).
std::optional<int> ParseAmount(std::string_view text);

// The gun on screen in the store, as its widgets show it.
enum class GunMode {
    Locked,   // above the player's level: the lock covers it
    ForSale,  // not owned: BUY
    Worn,     // owned and worn: REPAIR, no upgrades until repaired
    Ready,    // owned and unworn: the upgrade lines are shown
};

struct GunView {
    GunMode mode = GunMode::Locked;
    std::optional<int> price;  // the price the store shows (the repair's for a worn gun)
};

// With the equipped gun on screen.
enum class EquippedGunMove { Repair, LookAtNextGun, Leave };
EquippedGunMove ChooseEquippedGunMove(Spend spend, int dollars, const GunView& equipped);

// With the gun after the equipped one on screen (the equipped gun was repaired if it could be).
enum class NextGunMove { Buy, Equip, Upgrade };
NextGunMove ChooseNextGunMove(Spend spend, int dollars, const GunView& next);

// With one upgrade line of the equipped gun selected: whether to buy its next level. Levels paid
// in crystals are left alone: the crystals buy the respawns and the armour in battle.
bool ShouldBuyUpgrade(Spend spend, int dollars, std::optional<int> price, bool inCrystals);

// Game types: 3 x league + range, 0 to 8.
inline constexpr int kGameTypes = 9;
inline constexpr int kRanges = 3;
using Unlocked = std::array<bool, kGameTypes>;

struct GameTypeChoice {
    int gameType = 0;
    // The fixed game type asked for is still locked: the highest unlocked is played instead.
    bool fixedWasLocked = false;
};
// `fixed` below 0: the highest game type unlocked. Bronze close range is always open to a new
// player, so with nothing unlocked (the screen not read right) it is 0.
GameTypeChoice ChooseGameType(const Unlocked& unlocked, int fixed);

}  // namespace longshot::bot
