/*
 * Keeps the subscribers in a list that is not edited once published: a change edits a copy and
 * swaps it in, and Invoke walks whichever list it loaded. A callback can therefore still run after
 * Unsubscribe has returned, if an Invoke was already under way.
 */
#include "ClientLibrary/GameDataEvent.h"

#include <algorithm>

namespace longshot {

// An empty list rather than a null pointer, since the other methods dereference list_ unchecked.
GameDataEvent::GameDataEvent() : list_(std::make_shared<const List>()) {}

int GameDataEvent::Subscribe(MethodContainer method) {
    const int token = nextToken_.fetch_add(1, std::memory_order_relaxed);
    auto current = std::atomic_load(&list_);
    for (;;) {
        auto next = std::make_shared<List>(*current);
        next->push_back({token, method});
        std::shared_ptr<const List> replacement = std::move(next);
        // A failed exchange loads the published list into current, so the next copy keeps the
        // other thread's change.
        if (std::atomic_compare_exchange_weak(&list_, &current, replacement)) return token;
    }
}

void GameDataEvent::Unsubscribe(int token) {
    auto current = std::atomic_load(&list_);
    for (;;) {
        auto next = std::make_shared<List>(*current);
        std::erase_if(*next, [token](const Entry& e) { return e.token == token; });
        std::shared_ptr<const List> replacement = std::move(next);
        if (std::atomic_compare_exchange_weak(&list_, &current, replacement)) return;
    }
}

void GameDataEvent::Invoke(const WakeFrameBuffer& data) const {
    const auto current = std::atomic_load(&list_);
    for (const auto& entry : *current) entry.method(data);
}

bool GameDataEvent::empty() const { return std::atomic_load(&list_)->empty(); }

}  // namespace longshot
