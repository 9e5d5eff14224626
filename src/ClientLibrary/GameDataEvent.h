#pragma once
// The game-data callback of the Client: a list of subscribers replaced whole by compare-and-swap,
// so subscribing and unsubscribing are safe from any thread while the receive thread invokes it.
// Invoking copies one shared pointer and allocates nothing.
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "ClientLibrary/WAKERx.h"

namespace longshot {

// The callback type: it gets the decoder's frame buffer, valid only during the call (the buffer
// is reused for the next frame of the datagram), so it copies what it keeps.
using MethodContainer = std::function<void(const WakeFrameBuffer&)>;

class GameDataEvent {
public:
    GameDataEvent();

    // Returns a token for Unsubscribe.
    int Subscribe(MethodContainer method);
    void Unsubscribe(int token);
    // Calls every subscriber in the order they subscribed; on the receive thread.
    void Invoke(const WakeFrameBuffer& data) const;
    bool empty() const;

private:
    struct Entry {
        int token;
        MethodContainer method;
    };
    using List = std::vector<Entry>;
    // Replaced only through std::atomic_load / std::atomic_compare_exchange_weak: the atomic
    // shared_ptr specialisation of this libstdc++ trips ThreadSanitizer.
    std::shared_ptr<const List> list_;
    std::atomic<int> nextToken_{1};
};

}  // namespace longshot
