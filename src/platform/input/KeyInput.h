#pragma once
// Keys the game reacts to (the window's keyboard; touch devices have the system's back button
// instead): Escape is the back key, the others press the battle's buttons. Presses are queued as
// they come and folded once a frame, at the InputFold hook, like touches: a key pressed before a
// frame is down for exactly that frame. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

namespace longshot {

class Engine;

enum class Key : std::uint8_t { Escape, Space, B, M, Tab };

class KeyInput {
public:
    // The engine's key input (an engine service), attached with its frame hook on first use.
    static KeyInput& Of(Engine& engine);

    void Push(Key key);
    void BeginFrame();
    std::function<void(Key)> pushed;  // sees every press as it is queued (a battle recording)
    // Pressed in the events folded for this frame.
    bool GetKeyDown(Key key) const;

private:
    bool attached_ = false;
    std::vector<Key> queue_;
    std::vector<Key> down_;
};

namespace Input {
// The current engine's; false without one.
bool GetKeyDown(Key key);
}  // namespace Input

}  // namespace longshot
