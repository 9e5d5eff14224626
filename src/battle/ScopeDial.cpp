/*
 * Serves either dial with one pair of drag handlers: Along reduces the drag to a single number,
 * DialSwipe works it into a turn using the shared delta, and isGravity_ says which dial moves.
 */
#include "battle/ScopeDial.h"

#include "battle/DialSwipe.h"
#include "battle/GUIControl.h"
#include "platform/engine/Engine.h"

namespace longshot {

void ScopeDial::Start() {
    if (GameObject* camera = GameObject::Find("Main Camera"))
        GUIControl = camera->GetComponent<longshot::GUIControl>();
}

void ScopeDial::OnBeginDrag(const PointerEventData& eventData) {
    DialSwipe::Turn(GUIControl.get(), isGravity_, DialSwipe::Begin(delta, Along(eventData.delta)));
}

void ScopeDial::OnDrag(const PointerEventData& eventData) {
    DialSwipe::Turn(GUIControl.get(), isGravity_, DialSwipe::Move(delta, Along(eventData.delta)));
}

}  // namespace longshot
