// What the per-frame dispatch takes from the network thread, on the main thread.
#include "network/NetworkControl.h"

#include <algorithm>

#include "ClientLibrary/CommandCodes.h"
#include "ClientLibrary/WireCatalogue.h"

namespace longshot {

std::optional<NetworkControl::AuthAnswerState> NetworkControl::TakeAuthAnswer() {
    // Flag and fields together: a repeat of the answer rewrites the fields under this lock.
    std::lock_guard lock(thisLock);
    // The exchange tests and clears the flag in one step, so a second call gets nothing until
    // another answer arrives.
    if (!flReceiveAuthAnswer.exchange(false, std::memory_order_acq_rel)) return std::nullopt;
    return AuthAnswerState{statusAuth, versionBundleWeaponSettings, reqVersionApk,
                           flVersionNotMatch};
}

NetworkControl::AuthAnswerState NetworkControl::CurrentAuthAnswer() const {
    std::lock_guard lock(thisLock);
    return AuthAnswerState{statusAuth, versionBundleWeaponSettings, reqVersionApk,
                           flVersionNotMatch};
}

std::shared_ptr<const BalancesRecord> NetworkControl::TakeBalances() {
    // Needs no thisLock: the record is const and replaced whole, and the returned pointer keeps it
    // alive after a newer one takes its place. A record stored between these two lines may be
    // returned now and again on the next take.
    if (!flReceiveBalances.exchange(false, std::memory_order_acq_rel)) return nullptr;
    return inputDataBalances.load();
}

std::shared_ptr<const BalancesRecord> NetworkControl::TakeBalancesToShow() {
    constexpr std::int32_t kAccepted = 2;
    // Only a look, not an exchange: an early return below must leave the flag raised for a later
    // frame.
    if (!flReceiveBalances.load(std::memory_order_acquire)) return nullptr;
    // CurrentAuthAnswer locks thisLock, which is not recursive, so the caller must not hold it.
    // Each auth answer sets statusSettingsLoaded back to 0, so with status 2 balances still wait
    // until the bundle is loaded again.
    if (CurrentAuthAnswer().statusAuth != kAccepted ||
        statusSettingsLoaded.load(std::memory_order_acquire) <= 0) {
        return nullptr;
    }
    return TakeBalances();
}

std::optional<FireRelayRecord> NetworkControl::TakeFireRelay() {
    FireRelayBytes copy;
    {
        std::lock_guard lock(thisLock);
        if (!flReceiveNewStartAnimation.exchange(false, std::memory_order_acq_rel))
            return std::nullopt;
        copy = inputDataStartAnimation;
    }
    if (tap_ && tap_->taken) {
        // The relay keeps the frame's first bytes.
        WakeFrameBuffer frame{};
        std::copy(copy.begin(), copy.end(), frame.begin());
        Taken(frame);
    }
    return FireRelayRecord::Read(copy);
}

std::optional<BotFireRecord> NetworkControl::TakeFireBot() {
    BotFireBytes copy;
    {
        std::lock_guard lock(thisLock);
        if (!flReceiveFireBot.exchange(false, std::memory_order_acq_rel)) return std::nullopt;
        copy = inputFireBot;
    }
    if (tap_ && tap_->taken) {
        // The bot's shot keeps the bytes after the message id, where the handler took them.
        WakeFrameBuffer frame{};
        frame[wire::kCode.at] = wake_code::kBotShot;
        std::copy(copy.begin(), copy.begin() + (128 - wire::kAfterIdAt),
                  frame.begin() + wire::kAfterIdAt);
        Taken(frame);
    }
    return BotFireRecord::Read(copy);
}

void NetworkControl::ForgetPendingForReconnection() {
    {
        std::lock_guard lock(thisLock);
        flReceiveAuthAnswer.store(false, std::memory_order_relaxed);
        flVersionNotMatch = false;
    }
    ForgetPendingBattleRecords();
}

void NetworkControl::ForgetPendingBattleRecords() {
    std::lock_guard lock(thisLock);
    flReceiveNewDataSnapshot.store(false, std::memory_order_relaxed);
    flReceiveNewStartAnimation.store(false, std::memory_order_relaxed);
    // A bot's shot of the last battle must not reach the next one.
    flReceiveFireBot.store(false, std::memory_order_relaxed);
}

bool NetworkControl::TakesBattleRecords() const {
    constexpr std::int32_t kStatusOnGameServer = 3;
    return battleSceneStarted.load(std::memory_order_acquire) && client &&
           client->status.load(std::memory_order_acquire) == kStatusOnGameServer;
}

}  // namespace longshot
