#include "platform/input/TouchInput.h"

#include "platform/engine/Engine.h"

#include <algorithm>
#include <set>

namespace longshot {

const char* TouchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Stationary:
            return "stationary";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Canceled:
            return "canceled";
    }
    return "?";
}

TouchInput& TouchInput::Of(Engine& engine) {
    TouchInput& input = engine.Service<TouchInput>();
    if (!input.attached_) {
        input.attached_ = true;
        // The service outlives every frame of its engine.
        engine.AddHook(FramePoint::InputFold, [&input] { input.BeginFrame(); });
    }
    return input;
}

void TouchInput::Push(const TouchEvent& event) {
    if (pushed) pushed(event);
    queue_.push_back(event);
}

void TouchInput::BeginFrame() {
    std::erase_if(tracked_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // Where each finger was at the end of the previous frame, for the deltas.
    std::vector<Vector2> previous;
    for (Touch& touch : tracked_) {
        previous.push_back(touch.position);
        touch.phase = TouchPhase::Stationary;
    }
    auto find = [&](int finger) -> Touch* {
        for (Touch& touch : tracked_)
            if (touch.fingerId == finger) return &touch;
        return nullptr;
    };
    auto changedThisFrame = [](const Touch& t) {
        return t.phase == TouchPhase::Began || t.phase == TouchPhase::Ended ||
               t.phase == TouchPhase::Canceled;
    };

    std::deque<TouchEvent> later;
    std::set<int>
        waiting;  // fingers with an event held back: their later events wait too, in order
    for (const TouchEvent& event : queue_) {
        if (waiting.contains(event.fingerId)) {
            later.push_back(event);
            continue;
        }
        Touch* touch = find(event.fingerId);
        if (!touch) {
            if (event.phase == TouchPhase::Ended || event.phase == TouchPhase::Canceled) continue;
            tracked_.push_back({event.fingerId, TouchPhase::Began, event.position, Vector2::zero});
            continue;
        }
        if (changedThisFrame(*touch)) {
            later.push_back(event);
            waiting.insert(event.fingerId);
            continue;
        }
        // A second down without an up in between: the finger is still down, so it only moved.
        touch->position = event.position;
        if (event.phase == TouchPhase::Ended || event.phase == TouchPhase::Canceled)
            touch->phase = event.phase;
    }
    queue_ = std::move(later);

    for (std::size_t i = 0; i < tracked_.size(); ++i) {
        Touch& touch = tracked_[i];
        if (i >= previous.size()) continue;  // began this frame: no delta
        touch.deltaPosition = touch.position - previous[i];
        if (touch.phase == TouchPhase::Stationary && touch.deltaPosition != Vector2::zero)
            touch.phase = TouchPhase::Moved;
    }

    touches_.clear();
    if (multiTouchEnabled)
        touches_ = tracked_;
    else if (!tracked_.empty())
        touches_.push_back(tracked_.front());
}

}  // namespace longshot
