#pragma once
// The received-id check of reliable delivery: tells a new reliable frame from a repeat by its id.
// Ids more than 20 away from the highest accepted one (either way) mean the peer's numbering
// restarted. The Client keeps the two fields itself; the reference server keeps one window per
// peer. Not thread-safe: the owner's lock guards both fields.
#include <cstdint>
#include <map>

namespace longshot {

inline constexpr std::int64_t kReceivedIdWindow = 20;

// True when `key` is new and its frame must be processed; updates the two fields.
bool AcceptReceivedId(std::int64_t& inputRUDPmax, std::map<std::int64_t, bool>& dictWaitRUDP,
                      std::int64_t key);

struct ReceivedIdWindow {
    std::int64_t inputRUDPmax = -1;              // highest id accepted
    std::map<std::int64_t, bool> dictWaitRUDP;   // ids below it that have not arrived yet

    bool Accept(std::int64_t key) { return AcceptReceivedId(inputRUDPmax, dictWaitRUDP, key); }
    void Reset() {
        inputRUDPmax = -1;
        dictWaitRUDP.clear();
    }
};

}  // namespace longshot
