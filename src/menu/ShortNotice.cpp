// The short line over the menu's screens. A purchase is always sent, as the master alone decides
// what the player can pay; the line only tells the player at once why nothing will change. A link
// the system cannot open shows its address instead of doing nothing.
#include <string>

#include "menu/GUIMenuControl.h"
#include "network/BalancesRecord.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"
#include "text/OwnTexts.h"

namespace longshot {
namespace {

constexpr double kShortfallSeconds = 2.0;
// Long enough to read an address and type it.
constexpr double kLinkSeconds = 10.0;

}  // namespace

void GUIMenuControl::RequestPurchase(int price, bool inCrystals, const std::function<void()>& send) {
    const std::shared_ptr<const BalancesRecord> balances = CurrentBalances();
    const int held = inCrystals ? balances->crystals : balances->usd;
    if (held < price)
        ShowShortNotice(GetOwnText(inCrystals ? OwnText::NotEnoughCrystals : OwnText::NotEnoughDollars),
                        kShortfallSeconds);
    send();
}

void GUIMenuControl::OpenLinkOrShowIt(const std::string& url) {
    if (!Application::OpenURL(url)) ShowShortNotice(GetOwnText(OwnText::OpenInBrowser) + url, kLinkSeconds);
}

void GUIMenuControl::ShowShortNotice(const std::string& line, double seconds) {
    if (!ShortNotice) return;
    ShortNotice->text = line;
    ShortNotice->gameObject().SetActive(true);
    shortNoticeUntil_ = Time::timeAsDouble() + seconds;
}

void GUIMenuControl::ExpireShortNotice() {
    if (ShortNotice && ShortNotice->gameObject().activeSelf() &&
        Time::timeAsDouble() >= shortNoticeUntil_)
        ShortNotice->gameObject().SetActive(false);
}

}  // namespace longshot
