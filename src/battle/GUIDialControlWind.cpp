/*
 * Turns the wind dial from the vertical part of a drag: OnBeginDrag goes through DialSwipe::Begin,
 * later events through DialSwipe::Move, both on the same delta and both aimed at the GUIControl
 * found in Start.
 */
#include "battle/GUIDialControlWind.h"

#include "battle/DialSwipe.h"
#include "battle/GUIControl.h"
#include "platform/engine/Engine.h"

namespace longshot {

void GUIDialControlWind::Start() {
    if (GameObject* camera = GameObject::Find("Main Camera"))
        GUIControl = camera->GetComponent<longshot::GUIControl>();
}

void GUIDialControlWind::OnBeginDrag(const PointerEventData& eventData) {
    DialSwipe::Turn(GUIControl.get(), /*isGravity=*/false,
                    DialSwipe::Begin(delta, eventData.delta.y));
}

void GUIDialControlWind::OnDrag(const PointerEventData& eventData) {
    DialSwipe::Turn(GUIControl.get(), /*isGravity=*/false,
                    DialSwipe::Move(delta, eventData.delta.y));
}

}  // namespace longshot
