#pragma once
// Turns each frame's touches into clicks and drags on widgets, at the BeforeUpdate hook, so
// handlers run before this frame's Update. Every touch is a pointer (the mouse is touch 0) but the
// mouse's right button (kRightButtonFinger), which drags the view and never presses a widget.
//
// What a press lands on: among the objects active in the hierarchy whose RectTransform holds the
// point, not behind a group that lets the pointer through, and that carry a pressable Button or
// an enabled drag handler, the top-most one. Top-most means drawn last, as a canvas draws: roots
// in creation order, each object before its children, children in sibling order; so a later
// sibling, or a child, lies over what came before. Plain images and texts do not catch the
// pointer (our choice): only buttons and drag handlers do.
// - A click happens when the pointer is released over the widget it was pressed on while that
//   button is still pressable; a cancelled touch clicks nothing.
// - The drag goes to the drag handler on the pressed object, or else on its nearest ancestor.
//   The first movement after the press begins it (OnBeginDrag), later movements continue it
//   (OnDrag, at most one a frame per pointer), the release ends it (OnEndDrag). The drag stays
//   with that widget wherever the pointer goes, until it is deactivated or destroyed.
// Main thread only.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"

#include <vector>

namespace longshot {

class Button;
class Engine;
class GameObject;
class TouchInput;

class EventSystem {
public:
    // The engine's event system (an engine service), attached with its frame hook on first use.
    // The app and test fixtures call this once at start-up: without it touches reach no widget.
    static EventSystem& Of(Engine& engine);

    // A pointer at a pixel (bottom-left origin), fed through the touch input: it takes effect in
    // the next frame, exactly as a finger would.
    void PointerDown(const Vector2& pixel, int pointerId = 0);
    void PointerMove(const Vector2& pixel, int pointerId = 0);
    void PointerUp(const Vector2& pixel, int pointerId = 0);

    // What a press at that pixel would land on (see above); null for nothing.
    GameObject* PressTargetAt(const Vector2& pixel) const;
    // The top-most pressable button at that pixel.
    Button* ButtonAt(const Vector2& pixel) const;
    // The object a pointer is dragging, or null.
    GameObject* DragTarget(int pointerId = 0) const;

    // The frame's work: the BeforeUpdate hook hands it the frame's touch list.
    void Process(const std::vector<Touch>& touches);

private:
    struct Pointer {
        int id = 0;
        Ref<GameObject> pressed;     // the press target, null when the press hit nothing
        Ref<Component> dragHandler;  // the component that receives the drag, null for none
        Vector2 pressPosition;
        Vector2 lastPosition;  // at the previous event, for the deltas
        bool dragging = false;
    };
    void Release(Pointer& pointer, const Touch& touch);

    Engine* engine_ = nullptr;     // set when attached
    TouchInput* input_ = nullptr;  // the same engine's
    std::vector<Pointer> pointers_;
};

}  // namespace longshot
