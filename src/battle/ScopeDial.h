#pragma once
// What the two scope dials share: a widget that takes the drags over it and turns the swipe
// along its own axis into clicks for GUIControl::SetDial (rightward or upward plus), which
// counts the dial's position and steps the view.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/DragHandler.h"

namespace longshot {

class GUIControl;

class ScopeDial : public Component, public DragHandler {
public:
    Ref<longshot::GUIControl> GUIControl;  // on "Main Camera"
    float delta = 0;  // swipe along the dial's axis accumulated since the last click, pixels

    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;

protected:
    // The gravity dial turns on horizontal swipes, the wind dial on vertical ones.
    explicit ScopeDial(bool isGravity) : isGravity_(isGravity) {}
    void Start() override;

private:
    float Along(const Vector2& movement) const { return isGravity_ ? movement.x : movement.y; }
    bool isGravity_;
};

}  // namespace longshot
