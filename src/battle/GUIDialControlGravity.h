#pragma once
// The gravity (elevation) dial of the scope view: horizontal swipes over its widget give clicks
// for GUIControl::SetDial, rightward plus, leftward minus. The display counts the position and
// steps the view.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/DragHandler.h"

namespace longshot {

class GUIControl;

class GUIDialControlGravity : public Component, public DragHandler {
public:
    Ref<longshot::GUIControl> GUIControl;  // on "Main Camera"
    float delta = 0;  // horizontal swipe accumulated since the last click, pixels

    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;

protected:
    void Start() override;
};

}  // namespace longshot
