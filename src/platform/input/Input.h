#pragma once
// The touch list of the current engine, for game code (see TouchInput.h for how it is fed).
// With no engine the list is empty and pushes are dropped.
#include "platform/input/Touch.h"

#include <vector>

namespace longshot::Input {

const std::vector<Touch>& touches();
int touchCount();
// The touch at that index of this frame's list; outside the list, a Canceled touch.
Touch GetTouch(int index);
bool multiTouchEnabled();
void SetMultiTouchEnabled(bool enabled);

// Queues a raw event for the next frame.
void Push(const TouchEvent& event);

}  // namespace longshot::Input
