/*
 * Presses gather in queue_ until the InputFold hook moves them to down_, which key queries search
 * until the next fold replaces it.
 */
#include "platform/input/KeyInput.h"

#include "platform/engine/Engine.h"

#include <algorithm>

namespace longshot {

KeyInput& KeyInput::Of(Engine& engine) {
    KeyInput& keys = engine.Service<KeyInput>();
    // A second hook would fold again in the same frame and empty down_, losing that frame's
    // presses.
    if (!keys.attached_) {
        keys.attached_ = true;
        // The service outlives every frame of its engine.
        engine.AddHook(FramePoint::InputFold, [&keys] { keys.BeginFrame(); });
    }
    return keys;
}

void KeyInput::Push(Key key) {
    if (pushed) pushed(key);
    queue_.push_back(key);
}

// A fold with nothing queued leaves down_ empty, which is what ends the previous frame's presses.
void KeyInput::BeginFrame() {
    down_ = std::move(queue_);
    queue_.clear();
}

bool KeyInput::GetKeyDown(Key key) const {
    return std::find(down_.begin(), down_.end(), key) != down_.end();
}

bool Input::GetKeyDown(Key key) {
    Engine* engine = Engine::current();
    return engine && KeyInput::Of(*engine).GetKeyDown(key);
}

}  // namespace longshot
