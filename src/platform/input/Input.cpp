/*
 * Forwards each call to the touch input of whichever engine is current at that moment; nothing is
 * cached here, so a change of engine shows on the next call.
 */
#include "platform/input/Input.h"

#include "platform/engine/Engine.h"
#include "platform/input/TouchInput.h"

namespace longshot::Input {

namespace {
TouchInput* Current() {
    Engine* engine = Engine::current();
    return engine ? &TouchInput::Of(*engine) : nullptr;
}
// touches() returns a reference, so its no-engine result must outlive the call.
const std::vector<Touch> none;
}  // namespace

const std::vector<Touch>& touches() {
    TouchInput* input = Current();
    return input ? input->touches() : none;
}

int touchCount() {
    return static_cast<int>(touches().size());
}

Touch GetTouch(int index) {
    const auto& list = touches();
    // Catches -1 before the cast below would make it a huge index.
    if (index < 0 || index >= static_cast<int>(list.size()))
        return {index, TouchPhase::Canceled, {}, {}};
    return list[static_cast<std::size_t>(index)];
}

bool multiTouchEnabled() {
    TouchInput* input = Current();
    return input ? input->multiTouchEnabled : true;
}

void SetMultiTouchEnabled(bool enabled) {
    if (TouchInput* input = Current()) input->multiTouchEnabled = enabled;
}

void Push(const TouchEvent& event) {
    if (TouchInput* input = Current()) input->Push(event);
}

}  // namespace longshot::Input
