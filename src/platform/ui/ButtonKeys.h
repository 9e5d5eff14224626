#pragma once
// Keys that press buttons: the desktop's keyboard for buttons made to be touched. A key pressed
// this frame presses the first of its bound buttons that is pressable (shown, enabled,
// interactable), exactly as a click on it would; with none pressable it does nothing. A key
// presses one button a frame, so two buttons in one place, one shown at a time (a view switch),
// do not undo each other. The scene builders bind them.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/input/KeyInput.h"

#include <vector>

namespace longshot {

class Button;

class ButtonKeys : public Component {
public:
    struct Binding {
        Key key;
        Ref<Button> button;
    };
    std::vector<Binding> bindings;  // in the order they are tried

protected:
    void Update() override;
};

}  // namespace longshot
