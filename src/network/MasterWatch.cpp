#include "network/MasterWatch.h"

#include "platform/log/Log.h"

namespace longshot {

void MasterWatch::Asked(double now, std::int32_t received, std::string hostName,
                        std::string address) {
    // The wait is for the oldest question not yet answered: more clicks into the silence do not
    // put the warning off.
    if (askedAt_) return;
    askedAt_ = now;
    receivedAtAsk_ = received;
    warned_ = false;
    hostName_ = std::move(hostName);
    address_ = std::move(address);
}

void MasterWatch::Observe(double now, std::int32_t received) {
    if (!askedAt_) return;
    const double waited = now - *askedAt_;
    // Tested before the silence limit, so an answer first seen at 16 s ends the wait without a
    // warning. The count is compared for inequality, so any change ends it.
    if (received != receivedAtAsk_) {
        if (warned_)
            Debug::Log("Network: the master {} ({}) answered after {:.0f} s", hostName_, address_,
                       waited);
        askedAt_.reset();
        return;
    }
    if (!warned_ && waited >= kSilenceSeconds) {
        Debug::LogWarning("Network: no answer from the master {} ({}) for {:.0f} s; still trying",
                          hostName_, address_, kSilenceSeconds);
        warned_ = true;
    }
}

}  // namespace longshot
