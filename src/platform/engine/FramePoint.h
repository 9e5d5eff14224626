#pragma once
// The places in a frame where code outside the component model joins in (Engine::AddHook).
// One frame, in order (Engine::Step):
//   FrameStart    hook: input backends sample touches and the pointer here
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

enum class FramePoint : std::uint8_t { FrameStart, SceneUnload, BeforeUpdate, Render, FrameEnd };

}  // namespace longshot
