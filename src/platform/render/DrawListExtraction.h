#pragma once
// Builds what the window draws this frame from an engine's scene: the cameras of the RenderWorld
// by depth (with the profile of their post-processing when it is on), the meshes with their
// world matrices and materials, the sky and the fog of the RenderSettings, lens flares, particle
// bursts still going, tracers in flight, then the widgets on the canvas in drawing order (the
// order of WidgetTree.h). Headless runs never call it; tests read its dump. Main thread only.
#include "platform/render/DrawList.h"

#include <string>

namespace longshot {

class Engine;

DrawList ExtractDrawList(Engine& engine);

// One line per item, in the list's order, numbers with two decimals:
//   screen 1280x720 scale 1.00
//   camera "Main Camera" depth 0.00 fov 60.00 mask ffffffff at (0.00, 1.00, -10.00) post "dark"
//   sky (r, g, b, a) [texture "GUI/x"]   fog on (r, g, b, a) density 0.004
//   mesh "Ground" layer 0 at (x, y, z) color (...) [texture "name"]
//   flare "..." at (...) brightness 1.00 scale 1.00
//   particles "..." at (...) age 0.10 of 0.50
//   tracer "..." from (...) to (...)
//   image "Panel" rect (x, y, w, h) color (...) [texture "GUI/x"] [fan N]
//   text "Label" rect (...) color (...) size 24 MiddleCenter "the text"
std::string DumpDrawList(const DrawList& list);

}  // namespace longshot
