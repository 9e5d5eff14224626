/*
 * Feeds the horizontal part of a drag to DialSwipe and passes the result on as a turn of the
 * gravity dial. OnBeginDrag and OnDrag work on the same delta, and Start looks up the GUIControl
 * they turn.
 */
#include "battle/GUIDialControlGravity.h"

#include "battle/DialSwipe.h"
#include "battle/GUIControl.h"
#include "platform/engine/Engine.h"

namespace longshot {

void GUIDialControlGravity::Start() {
    if (GameObject* camera = GameObject::Find("Main Camera"))
        GUIControl = camera->GetComponent<longshot::GUIControl>();
}

void GUIDialControlGravity::OnBeginDrag(const PointerEventData& eventData) {
    DialSwipe::Turn(GUIControl.get(), /*isGravity=*/true,
                    DialSwipe::Begin(delta, eventData.delta.x));
}

void GUIDialControlGravity::OnDrag(const PointerEventData& eventData) {
    DialSwipe::Turn(GUIControl.get(), /*isGravity=*/true,
                    DialSwipe::Move(delta, eventData.delta.x));
}

}  // namespace longshot
