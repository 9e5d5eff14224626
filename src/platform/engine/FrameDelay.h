#pragma once
// Completions that a platform service (sign-in, rewarded video) delivers on a later frame, on the
// main thread, as the real services answer.
#include "platform/engine/Engine.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace longshot {

// Runs `deliver` before the Update of the `frames`-th frame from now, unless `owner` has expired
// by then (its provider is gone, so nobody is there to answer).
inline void DeliverAfterFrames(Engine& engine, int frames, std::weak_ptr<const void> owner,
                               std::function<void()> deliver) {
    // The engine runs a copy of the hook each time, so what changes lives outside it.
    struct Pending {
        Engine::HookId id = 0;
        int framesLeft;
        std::weak_ptr<const void> owner;
        std::function<void()> deliver;
    };
    auto pending = std::make_shared<Pending>(
        Pending{0, std::max(frames, 1), std::move(owner), std::move(deliver)});
    pending->id = engine.AddHook(FramePoint::BeforeUpdate, [&engine, pending] {
        if (!pending->owner.expired() && --pending->framesLeft > 0) return;
        engine.RemoveHook(pending->id);
        if (!pending->owner.expired()) pending->deliver();
    });
}

}  // namespace longshot
