#pragma once
// What the back key does (Escape on the desktop): the last listed screen that is shown takes it
// and runs its action, so the key closes the window on top first. Screens are listed back to
// front, in drawing order; nothing shown, nothing happens. The scene builders fill the list.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <vector>

namespace longshot {

class GameObject;

class BackKey : public Component {
public:
    struct Entry {
        Ref<GameObject> shown;  // the entry counts while this is active in the hierarchy
        std::function<void()> action;
    };
    std::vector<Entry> entries;

    // Runs the action of the top-most shown entry; returns whether one ran.
    bool Back();

protected:
    void Update() override;
};

}  // namespace longshot
