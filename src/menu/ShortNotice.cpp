// The short line over the menu's screens. A purchase is always sent, as the master alone decides
// what the player can pay; the line only tells the player at once why nothing will change.
#include <string>

#include "menu/GUIMenuControl.h"
#include "network/BalancesRecord.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"
#include "text/OwnTexts.h"

namespace longshot {
namespace {

constexpr double kShortNoticeSeconds = 2.0;

}  // namespace

void GUIMenuControl::RequestPurchase(int price, bool inCrystals, const std::function<void()>& send) {
    const std::shared_ptr<const BalancesRecord> balances = CurrentBalances();
    const int held = inCrystals ? balances->crystals : balances->usd;
    if (held < price)
        ShowShortNotice(GetOwnText(inCrystals ? OwnText::NotEnoughCrystals : OwnText::NotEnoughDollars));
    send();
}

void GUIMenuControl::ShowShortNotice(const std::string& line) {
    if (!ShortNotice) return;
    ShortNotice->text = line;
    ShortNotice->gameObject().SetActive(true);
    shortNoticeUntil_ = Time::timeAsDouble() + kShortNoticeSeconds;
}

void GUIMenuControl::ExpireShortNotice() {
    if (ShortNotice && ShortNotice->gameObject().activeSelf() &&
        Time::timeAsDouble() >= shortNoticeUntil_)
        ShortNotice->gameObject().SetActive(false);
}

}  // namespace longshot
