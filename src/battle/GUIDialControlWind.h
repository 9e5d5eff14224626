#pragma once
// The wind (windage) dial of the scope view: vertical swipes over its widget give clicks for
// GUIControl::SetDial, upward plus, downward minus.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/DragHandler.h"

namespace longshot {

class GUIControl;

class GUIDialControlWind : public Component, public DragHandler {
public:
    Ref<longshot::GUIControl> GUIControl;  // on "Main Camera"
    float delta = 0;  // vertical swipe accumulated since the last click, pixels

    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;

protected:
    void Start() override;
};

}  // namespace longshot
