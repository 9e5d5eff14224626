/*
 * Follows each finger from press to release and turns its touches into button presses and drag
 * calls. PointerDown, PointerMove and PointerUp only queue touches in the input; Process picks
 * them up at the next BeforeUpdate. A Began touch fixes the press target and the drag handler in a
 * Pointer record, and later movement goes to that handler without a new hit test. Release ends the
 * drag, then hit-tests again to decide on the click. Of has to run first, because the queueing and
 * hit-test methods use input_ and engine_ unchecked.
 */
#include "platform/ui/EventSystem.h"

#include "platform/engine/Engine.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/WidgetTree.h"

#include <algorithm>

namespace longshot {

namespace {
// Returned as a Component rather than a DragHandler, so that callers can hold it in a Ref and ask
// whether it is still enabled; Process and Release cast it back before calling it.
Component* OwnDragHandler(const GameObject& object) {
    for (const auto& component : object.components())
        if (dynamic_cast<DragHandler*>(component.get()) && component->isActiveAndEnabled())
            return component.get();
    return nullptr;
}

// The search starts at the pressed object itself and passes over disabled handlers, so an enabled
// one further up can take the drag.
Component* DragHandlerFor(GameObject* pressed) {
    for (Transform* at = pressed ? &pressed->transform() : nullptr; at; at = at->parent())
        if (Component* handler = OwnDragHandler(at->gameObject())) return handler;
    return nullptr;
}

Button* PressableButton(const GameObject& object) {
    // An object whose buttons are all unpressable yields null, so as a button it does not catch
    // the pointer and whatever lies beneath can.
    for (Button* button : object.GetComponents<Button>())
        if (button->IsPressable()) return button;
    return nullptr;
}

// The top-most active widget under the pixel that passes the filter.
template <class Accept>
GameObject* TopMost(Engine& engine, const Vector2& pixel, Accept accept) {
    GameObject* top = nullptr;
    // The walk runs in drawing order and has no early exit: each accepted object replaces the one
    // before, so the last one left is the top-most.
    WalkActiveObjects(engine, [&](GameObject& object, int) {
        const auto* rect = object.GetComponent<RectTransform>();
        if (rect && rect->ContainsScreenPoint(pixel) && CanvasGroup::ReceivesPointer(object) &&
            accept(object))
            top = &object;
    });
    return top;
}

bool Alive(Component* component) {
    return component && component->isActiveAndEnabled();
}
}  // namespace

EventSystem& EventSystem::Of(Engine& engine) {
    EventSystem& events = engine.Service<EventSystem>();
    // A null engine_ marks the first use. Without this test every call would add another hook, and
    // Process would run several times a frame on the same touches.
    if (!events.engine_) {
        events.engine_ = &engine;
        events.input_ = &TouchInput::Of(engine);
        // Services outlive every frame of their engine.
        engine.AddHook(FramePoint::BeforeUpdate,
                       [&events] { events.Process(events.input_->touches()); });
    }
    return events;
}

void EventSystem::PointerDown(const Vector2& pixel, int pointerId) {
    input_->Push({pointerId, TouchPhase::Began, pixel});
}

void EventSystem::PointerMove(const Vector2& pixel, int pointerId) {
    input_->Push({pointerId, TouchPhase::Moved, pixel});
}

void EventSystem::PointerUp(const Vector2& pixel, int pointerId) {
    input_->Push({pointerId, TouchPhase::Ended, pixel});
}

GameObject* EventSystem::PressTargetAt(const Vector2& pixel) const {
    return TopMost(*engine_, pixel, [](GameObject& object) {
        return PressableButton(object) || OwnDragHandler(object);
    });
}

Button* EventSystem::ButtonAt(const Vector2& pixel) const {
    // Drag handlers do not count here, so this can find a button lying under one, where
    // PressTargetAt would return the handler's object.
    GameObject* top = TopMost(
        *engine_, pixel, [](GameObject& object) { return PressableButton(object) != nullptr; });
    return top ? PressableButton(*top) : nullptr;
}

GameObject* EventSystem::DragTarget(int pointerId) const {
    for (const Pointer& pointer : pointers_)
        if (pointer.id == pointerId && pointer.dragging)
            if (Component* handler = pointer.dragHandler.get()) return &handler->gameObject();
    return nullptr;
}

void EventSystem::Process(const std::vector<Touch>& touches) {
    // A pointer whose finger left the list without an end (the list was reset) just stops.
    std::erase_if(pointers_, [&](const Pointer& pointer) {
        return std::none_of(touches.begin(), touches.end(),
                            [&](const Touch& t) { return t.fingerId == pointer.id; });
    });

    for (const Touch& touch : touches) {
        if (touch.fingerId == kRightButtonFinger) continue;
        auto found = std::find_if(pointers_.begin(), pointers_.end(),
                                  [&](const Pointer& p) { return p.id == touch.fingerId; });
        if (touch.phase == TouchPhase::Began) {
            // An id has at most one record: a new press replaces the old one, whose drag gets no
            // OnEndDrag.
            if (found != pointers_.end()) pointers_.erase(found);
            Pointer pointer;
            pointer.id = touch.fingerId;
            pointer.pressed = PressTargetAt(touch.position);
            pointer.dragHandler = DragHandlerFor(pointer.pressed.get());
            pointer.pressPosition = pointer.lastPosition = touch.position;
            pointers_.push_back(pointer);
            continue;
        }
        if (found == pointers_.end()) continue;  // went down before we were attached
        Pointer& pointer = *found;
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            // Copied and erased before Release runs handler code, so DragTarget no longer reports
            // this drag during OnEndDrag or the button's press.
            Pointer released = pointer;
            pointers_.erase(found);
            Release(released, touch);
            continue;
        }
        if (touch.position == pointer.lastPosition) continue;
        PointerEventData data{pointer.id, touch.position, pointer.pressPosition,
                              touch.position - pointer.lastPosition};
        // Updated after the delta is taken but before the handler is checked, so movement made
        // while the handler is disabled is dropped, not saved up: from x 100 to 110 while
        // disabled, then to 115 once enabled, reports 5.
        pointer.lastPosition = touch.position;
        Component* handler = pointer.dragHandler.get();
        if (!Alive(handler)) continue;
        auto* receiver = dynamic_cast<DragHandler*>(handler);
        if (!pointer.dragging) {
            // Set before the call, so DragTarget already names the object inside OnBeginDrag.
            pointer.dragging = true;
            receiver->OnBeginDrag(data);
        } else {
            receiver->OnDrag(data);
        }
    }
}

void EventSystem::Release(Pointer& pointer, const Touch& touch) {
    if (pointer.dragging) {
        if (Component* handler = pointer.dragHandler.get(); Alive(handler))
            dynamic_cast<DragHandler*>(handler)->OnEndDrag({pointer.id, touch.position,
                                                            pointer.pressPosition,
                                                            touch.position - pointer.lastPosition});
    }
    if (touch.phase != TouchPhase::Ended) return;
    GameObject* pressed = pointer.pressed.get();
    // Tested after OnEndDrag, so anything that handler hid or moved counts. Only the release point
    // matters: a pointer that left the widget and came back still clicks, even after a drag.
    if (!pressed || PressTargetAt(touch.position) != pressed) return;
    if (Button* button = PressableButton(*pressed)) button->Press();
}

}  // namespace longshot
