#pragma once
// The touch list of one engine. Raw events are queued as they come (window, automation driver,
// tests) and folded into the list once per frame, at the InputFold hook, so every reader in a
// frame sees the same list:
// - a finger that went down is Began for exactly that frame, then Moved (it moved since the
//   previous frame) or Stationary; it is Ended or Canceled for one frame, then gone;
// - a finger has one phase a frame: an event that would give a finger a second Began, Ended or
//   Canceled in the same frame (a tap whose down and up land in one frame) waits for the next
//   frame, so a tap always shows Began one frame and Ended the next;
// - moves of one finger within a frame merge into one Moved with their sum as the delta, as a
//   touch screen reports once a frame;
// - a move of a finger never seen going down counts as its Began; an end of an unknown finger is
//   dropped; a second Began of a finger that is down (its end was lost) is a move.
// The mouse is touch 0: the window reports its left button and movement as finger 0, and its
// right button as kRightButtonFinger (Touch.h).
// Main thread only.
#include "platform/input/Touch.h"

#include <deque>
#include <functional>
#include <vector>

namespace longshot {

class Engine;

class TouchInput {
public:
    // The engine's touch input (an engine service), attached with its frame hook on first use.
    static TouchInput& Of(Engine& engine);

    void Push(const TouchEvent& event);
    // Folds the queued events into this frame's list; the InputFold hook calls it.
    void BeginFrame();

    const std::vector<Touch>& touches() const { return touches_; }
    // Sees every event as it is queued (a battle recording); the fold is the same for the same
    // events in the same order, so recording what was pushed records the frames' lists.
    std::function<void(const TouchEvent&)> pushed;
    // When off, only the finger that has been down longest is listed (the others stay tracked).
    bool multiTouchEnabled = true;

private:
    bool attached_ = false;  // the frame hook is in place
    std::deque<TouchEvent> queue_;
    std::vector<Touch> tracked_;  // every finger down, in the order they went down
    std::vector<Touch> touches_;  // what this frame shows
};

}  // namespace longshot
