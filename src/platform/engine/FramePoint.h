#pragma once
// The places in a frame where code outside the component model joins in (Engine::AddHook).
// One frame, in order (Engine::Step):
//   InputPump     hook: the window hands over the events it got since the last frame (mouse,
//                 touches, keys), queued as raw input
//   InputFold     hook: the queued input becomes this frame's touch list and key presses, so a
//                 click made before the frame reaches this frame's widgets and Update
//   1. a pending scene load is applied (SceneUnload hook first, while the old scene still stands)
//   2. Start of components new since the last frame, by execution order
//   BeforeUpdate  hook: the UI event system turns this frame's input into clicks and drags
//   3. Update, by execution order
//   4. routines waiting for the next frame, for time or for a condition resume
//   5. LateUpdate, by execution order
//   Render        hook: the renderer draws (nothing is attached headless)
//   6. WaitForEndOfFrame routines resume
//   7. deferred destroys run (objects, then components)
//   FrameEnd      hook: the automation driver looks at the finished frame; a requested quit
//                 runs after it
#include <cstdint>

namespace longshot {

enum class FramePoint : std::uint8_t {
    InputPump,
    InputFold,
    SceneUnload,
    BeforeUpdate,
    Render,
    FrameEnd
};

}  // namespace longshot
