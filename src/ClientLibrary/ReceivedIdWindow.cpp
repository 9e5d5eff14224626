#include "ClientLibrary/ReceivedIdWindow.h"

namespace longshot {

bool AcceptReceivedId(std::int64_t& inputRUDPmax, std::map<std::int64_t, bool>& dictWaitRUDP,
                      std::int64_t key) {
    const std::int64_t max = inputRUDPmax;
    const std::int64_t distance = key > max ? key - max : max - key;
    if (distance > kReceivedIdWindow) {
        dictWaitRUDP.clear();
        inputRUDPmax = key;
        return true;
    }
    if (key > max) {
        for (std::int64_t missing = max + 1; missing < key; ++missing) dictWaitRUDP[missing] = true;
        inputRUDPmax = key;
        // An id more than 20 below the highest can only ever restart the window, never be looked
        // up here: dropping it keeps the list at 20 entries whatever a peer sends.
        dictWaitRUDP.erase(dictWaitRUDP.begin(),
                           dictWaitRUDP.lower_bound(key - kReceivedIdWindow));
        return true;
    }
    const auto waiting = dictWaitRUDP.find(key);
    if (waiting == dictWaitRUDP.end()) return false;  // a repeat
    dictWaitRUDP.erase(waiting);                      // late, but new
    return true;
}

}  // namespace longshot
