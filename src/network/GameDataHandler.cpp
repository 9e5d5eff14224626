// The game-data handler: on the network thread, each frame that carries game data is copied into
// its record under thisLock, the copy first and the pending flag last, so the main thread that
// sees a flag (acquire) finds the record complete. A new frame of a kind overwrites the last one
// even if it was not taken yet: only the latest of each kind is acted on.
#include <algorithm>

#include "ClientLibrary/CommandCodes.h"
#include "ClientLibrary/WireCatalogue.h"
#include "network/NetworkControl.h"
#include "platform/log/Log.h"

namespace longshot {

using namespace wake_code;

namespace {

// Balances and bot shots keep the data after the message id: frame-buffer bytes 6..127.
constexpr std::size_t kAfterIdAt = wire::kAfterIdAt;
constexpr std::size_t kAfterIdLength = 128 - kAfterIdAt;
static_assert(wire::balances::kRecordAt == kAfterIdAt && wire::bot_fire::kRecordAt == kAfterIdAt);

template <std::size_t Size>
void CopyAfterId(const WakeFrameBuffer& frame, std::array<std::uint8_t, Size>& record) {
    static_assert(Size >= kAfterIdLength);
    std::copy_n(frame.begin() + kAfterIdAt, kAfterIdLength, record.begin());
}

}  // namespace

void NetworkControl::OnReceiveGameDataHandler(const WakeFrameBuffer& wRxBuf) {
    const std::uint8_t code = wRxBuf[wire::kCode.at];
    if ((code == kSnapshot || code == kFireRelay || code == kBotShot) && !TakesBattleRecords())
        return;
    switch (code) {
        case kSnapshot: {
            std::lock_guard lock(thisLock);
            inputDataSnapshot = wRxBuf;
            ++snapshotsCopied_;
            flReceiveNewDataSnapshot.store(true, std::memory_order_release);
            break;
        }
        case kAuthAnswer:
            ReceiveAuthAnswer(wRxBuf);
            break;
        case kFireRelay: {
            std::lock_guard lock(thisLock);
            std::copy_n(wRxBuf.begin(), inputDataStartAnimation.size(),
                        inputDataStartAnimation.begin());
            flReceiveNewStartAnimation.store(true, std::memory_order_release);
            break;
        }
        case kBalances: {
            // A new record, read before the lock, then put in place whole: readers on the main
            // thread never see it half written. Bytes 122..127 stay zero.
            BalancesBytes bytes{};
            CopyAfterId(wRxBuf, bytes);
            auto record = std::make_shared<const BalancesRecord>(BalancesRecord::Read(bytes));
            std::lock_guard lock(thisLock);
            inputDataBalances.store(std::move(record));
            flReceiveBalances.store(true, std::memory_order_release);
            break;
        }
        case kBotShot: {
            std::lock_guard lock(thisLock);
            CopyAfterId(wRxBuf, inputFireBot);
            flReceiveFireBot.store(true, std::memory_order_release);
            break;
        }
        default:
            break;  // the other codes carry nothing for the game here
    }
}

void NetworkControl::ReceiveAuthAnswer(const WakeFrameBuffer& wRxBuf) {
    // The parser refuses such a frame already; this reader does not rely on it.
    const auto answer = AuthAnswer::Read(wRxBuf);
    if (!answer) return;
    Debug::Log("CMD Auth");
    Debug::Log("APK req. version: {} APK version: {}", answer->reqVersionApk, applicationVersion_);
    Debug::Log("Port{}|{}", answer->portPrefix[0], answer->portPrefix[1]);
    std::lock_guard lock(thisLock);
    // The content bundle must be loaded again for this answer.
    statusSettingsLoaded.store(0, std::memory_order_release);
    statusAuth = answer->statusAuth;
    versionBundleWeaponSettings = answer->versionBundleWeaponSettings;
    reqVersionApk = answer->reqVersionApk;
    // Only the reconnection clears it: a later matching answer does not undo a mismatch.
    if (reqVersionApk != applicationVersion_) flVersionNotMatch = true;
    flReceiveAuthAnswer.store(true, std::memory_order_release);
}

}  // namespace longshot
