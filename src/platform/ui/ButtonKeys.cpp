#include "platform/ui/ButtonKeys.h"

#include "platform/ui/Button.h"

#include <algorithm>

namespace longshot {

void ButtonKeys::Update() {
    std::vector<Key> pressed;
    // A press may change the list (a button that leaves the scene): walk a copy.
    const std::vector<Binding> now = bindings;
    for (const Binding& binding : now) {
        if (!Input::GetKeyDown(binding.key)) continue;
        if (std::find(pressed.begin(), pressed.end(), binding.key) != pressed.end()) continue;
        if (Button* button = binding.button.get(); button && button->Press())
            pressed.push_back(binding.key);
    }
}

}  // namespace longshot
