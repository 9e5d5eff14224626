/*
 * Keeps no state: each answer follows from the arguments alone, so MenuRound itself remembers
 * which purchases it has tried. A price that could not be read never leads to a purchase, and one
 * equal to the balance can be paid.
 */
#include "app/bot/MenuChoices.h"

#include <cctype>
#include <climits>

namespace longshot::bot {

std::optional<Spend> ParseSpend(std::string_view text) {
    if (text == "none") return Spend::None;
    if (text == "repairs") return Spend::Repairs;
    if (text == "all") return Spend::All;
    return std::nullopt;
}

std::optional<int> ParseAmount(std::string_view text) {
    std::optional<int> amount;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) continue;
        const int digit = c - '0';
        const int sofar = amount.value_or(0);
        // Tested before multiplying, so the int cannot overflow: with 32 bits, 214748364 followed
        // by 8 exceeds (2147483647 - 8) / 10 = 214748363 and gives nullopt.
        if (sofar > (INT_MAX - digit) / 10) return std::nullopt;
        amount = sofar * 10 + digit;
    }
    return amount;
}

EquippedGunMove ChooseEquippedGunMove(Spend spend, int dollars, const GunView& equipped) {
    if (spend == Spend::None) return EquippedGunMove::Leave;
    if (equipped.mode == GunMode::Worn && equipped.price && *equipped.price <= dollars)
        return EquippedGunMove::Repair;
    // A worn gun whose repair costs too much ends up here as well.
    return spend == Spend::All ? EquippedGunMove::LookAtNextGun : EquippedGunMove::Leave;
}

NextGunMove ChooseNextGunMove(Spend spend, int dollars, const GunView& next) {
    // Upgrade is also the answer for a locked or too dear gun: MenuRound then steps back to the
    // equipped one.
    if (spend != Spend::All) return NextGunMove::Upgrade;
    switch (next.mode) {
        case GunMode::ForSale:
            return next.price && *next.price <= dollars ? NextGunMove::Buy : NextGunMove::Upgrade;
        case GunMode::Worn:
        case GunMode::Ready:
            // Bought before and never equipped (the equip was refused or lost): equip it now.
            return NextGunMove::Equip;
        case GunMode::Locked:
            break;
    }
    return NextGunMove::Upgrade;
}

bool ShouldBuyUpgrade(Spend spend, int dollars, std::optional<int> price, bool inCrystals) {
    return spend == Spend::All && !inCrystals && price && *price <= dollars;
}

GameTypeChoice ChooseGameType(const Unlocked& unlocked, int fixed) {
    int highest = 0;
    for (int type = 0; type < kGameTypes; ++type)
        if (unlocked[static_cast<std::size_t>(type)]) highest = type;
    // A number outside the range counts as no wish, so no lock is reported.
    if (fixed < 0 || fixed >= kGameTypes) return {highest, false};
    if (unlocked[static_cast<std::size_t>(fixed)]) return {fixed, false};
    return {highest, true};
}

}  // namespace longshot::bot
