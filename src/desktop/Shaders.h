#pragma once
// The GLSL 3.30 core sources of the renderer's programs.
#include <string>

namespace longshot::desktop::shaders {

// Lit meshes: a sun and an ambient term, a texture (where TEXTURED is 1) times the material
// colour, fog by distance.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// The sky behind everything: a gradient from the horizon to the zenith along each pixel's ray.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Coloured, optionally textured triangles (widgets, text, sparks, tracers, glints); mode 0 a
// plain colour, 1 the texture times the colour, 2 a soft round spot, 3 a four-pointed glint.
inline constexpr int kFlatModes = 4;
extern const char* const kFlatVertex;
extern const char* const kFlatFragment;
// The fragment source's definitions for a mode, with or without the veil (uVeil mixed over).
std::string FlatProgramDefines(int mode, bool veil);
// The final colour grade of the 3D view: the league looks.
extern const char* const kGradeFragment;

}  // namespace longshot::desktop::shaders
