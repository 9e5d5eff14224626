#pragma once
// Keeps an eye on the master's silence after we asked it something: a master that never answers
// leaves "Connecting to server..." on screen, or a purchase without effect, and would leave
// nothing in the log either. One
// warning after kSilenceSeconds without a datagram (naming the host and its address), and one line
// when the answer finally comes. The screens are not touched. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace longshot {

class MasterWatch {
public:
    static constexpr double kSilenceSeconds = 15;

    // A request that the master answers (the identity, a purchase, a search) was just sent to
    // the master at hostName (resolved to address), at now (seconds, any steady clock), with
    // `received` datagrams counted so far. Starts the watch unless an earlier request still waits.
    void Asked(double now, std::int32_t received, std::string hostName, std::string address);
    // Once a frame: what the client has received so far.
    void Observe(double now, std::int32_t received);

private:
    std::optional<double> askedAt_;  // none: nothing is awaited
    std::int32_t receivedAtAsk_ = 0;
    bool warned_ = false;
    std::string hostName_;
    std::string address_;
};

}  // namespace longshot
