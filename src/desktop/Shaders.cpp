/*
 * Holds the GLSL text for lit meshes, the sky, flat coloured triangles and the colour grade. A
 * vertex source hands its results to a fragment source through outputs and inputs of the same name
 * and type, so a change to one side has to be made on the other. The uniform names and attribute
 * locations are likewise a contract with the code that sets them. The mesh and flat fragment
 * sources are not complete as they stand: they test TEXTURED, or MODE and VEIL, which must be
 * defined after the #version line.
 */
#include "desktop/Shaders.h"

#include <string>

namespace longshot::desktop::shaders {

// Light and fog are worked out at the corners and carried across the triangles: the shapes are
// smooth and their triangles small on screen, and on a software rasteriser every instruction per
// pixel counts (the ground fills most of a battle frame).
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec3 uSun;       // towards the sun
uniform vec3 uCamera;
uniform bool uFog;
uniform float uFogDensity;
uniform sampler2D uNoise;  // random values, repeating, bilinear: value noise for one lookup
out vec2 vGround;  // world x-z, for the surface's grain
out vec2 vUv;
out float vLight;
out float vClear;   // 1 near, towards 0 where the fog swallows the colour
out float vPatch;   // the broad patches: a texel spans 14 units, wider than the ground's cells
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec3 toCamera = uCamera - world.xyz;
    // Lit from whichever side faces the camera: meshes may be mirrored by their transform.
    if (dot(n, toCamera) < 0.0) n = -n;
    vLight = 0.30 + 0.22 * (0.5 + 0.5 * n.y) + 0.62 * max(dot(n, uSun), 0.0);
    float d = length(toCamera) * uFogDensity;
    vClear = uFog ? exp(-d * d) : 1.0;
    vGround = world.xz;
    vPatch = textureLod(uNoise, world.xz * (0.07 / 64.0), 0.0).r;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// Built with TEXTURED 0 and 1: a software rasteriser runs both sides of a branch on a uniform,
// so the plain ground would pay for a texture lookup in every pixel.
const char* const kMeshFragment = R"(#version 330 core
in vec2 vGround;
in vec2 vUv;
in float vLight;
in float vClear;
in float vPatch;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform sampler2D uNoise;  // random values, repeating, bilinear: value noise for one lookup
uniform vec3 uFogColor;
out vec4 outColor;
float noise(vec2 p) { return texture(uNoise, p / 64.0).r; }
void main() {
    vec4 albedo = uColor;
#if TEXTURED
    albedo *= texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
#endif
    // Plain surfaces get patches and grain by world position, so open ground reads as ground and
    // its distance can be judged. Only the grain is looked up here: a second lookup a pixel was a
    // tenth of a battle frame on a software rasteriser.
    float patches = vPatch * 0.65 + noise(vGround * 0.9) * 0.35;
    albedo.rgb *= 0.82 + 0.36 * patches;
    outColor = vec4(mix(uFogColor, albedo.rgb * vLight, vClear), albedo.a);
}
)";

// Needs no vertex buffer: vertices 0, 1 and 2 give the corners (0, 0), (2, 0) and (0, 2), which
// become (-1, -1), (3, -1) and (-1, 3) and so cover the whole screen. With z equal to w the depth
// is exactly 1, so against a buffer cleared to 1 the depth test has to let equal values pass.
const char* const kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
out vec2 vNdc;
out vec3 vRay;  // towards the far plane: linear across the screen, as any point at one depth is
void main() {
    // One triangle that covers the screen.
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vNdc = corner * 2.0 - 1.0;
    vec4 near = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vRay = far.xyz / far.w - near.xyz / near.w;
    // At the far plane: the depth test keeps the sky behind everything drawn before it.
    gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec3 vRay;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 outColor;
void main() {
    vec3 ray = normalize(vRay);
    vec3 color = ray.y >= 0.0 ? mix(uHorizon, uZenith, pow(ray.y, 0.55))
                              : mix(uHorizon, uGround, min(1.0, -ray.y * 6.0));
    outColor = vec4(color, 1.0);
}
)";

// The locations differ from the mesh source's, where 1 is the normal and 2 the texture position,
// so one vertex layout cannot serve both. Modes 2 and 3 take (0.5, 0.5) as the centre of their
// shape, so their corners should run from 0 to 1.
const char* const kFlatVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// Built once a mode and once more with the veil (FlatProgramDefines): a branch on a uniform costs
// every pixel of every widget on a software rasteriser, where most of a menu's frame goes.
const char* const kFlatFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uSharpness;  // glints: higher is a thinner star
uniform vec4 uVeil;        // a colour laid over the result, by its alpha
out vec4 outColor;
void main() {
#if MODE == 1
    outColor = vColor * texture(uTexture, vUv);
#elif MODE == 2
    float r = length(vUv * 2.0 - 1.0);
    outColor = vec4(vColor.rgb, vColor.a * smoothstep(1.0, 0.2, r));
#elif MODE == 3
    vec2 p = abs(vUv * 2.0 - 1.0);
    float r = length(p);
    float core = exp(-r * r * 18.0);
    float rays = exp(-p.x * uSharpness * 3.0) * exp(-p.y * 0.9) +
                 exp(-p.y * uSharpness * 3.0) * exp(-p.x * 0.9);
    float halo = 0.35 * exp(-r * r * 3.0);
    float a = clamp(core + rays * 0.8 + halo, 0.0, 1.0) * (1.0 - smoothstep(0.8, 1.0, r));
    outColor = vec4(mix(vColor.rgb, vec3(1.0), core), vColor.a * a);
#else
    outColor = vColor;
#endif
#if VEIL
    outColor.rgb = mix(outColor.rgb, uVeil.rgb, uVeil.a);
#endif
}
)";

// Mode 2 with the veil gives "#define MODE 2" and "#define VEIL 1", each on its own line. VEIL is
// written as 0 rather than left out, because the source tests its value. A mode outside 1 to 3
// ends in the plain colour branch.
std::string FlatProgramDefines(int mode, bool veil) {
    return "#define MODE " + std::to_string(mode) + "\n#define VEIL " + (veil ? "1" : "0") + "\n";
}

// Reads vNdc, which among these sources only kSkyVertex writes. The steps do not commute, so their
// order is part of the look. Contrast turns about 0.5: at 1.2, a value of 0.75 becomes 0.8 and
// 0.25 becomes 0.2. The vignette leaves the middle alone up to a distance of 0.6; a corner lies at
// about 1.35 and gets some 92% of uVignette. Exposure, contrast, saturation and tint at 1 with
// lift and vignette at 0 change nothing within 0 to 1.
const char* const kGradeFragment = R"(#version 330 core
in vec2 vNdc;
uniform sampler2D uScene;
uniform float uExposure;
uniform float uContrast;
uniform float uSaturation;
uniform vec3 uTint;
uniform float uLift;
uniform float uVignette;
out vec4 outColor;
void main() {
    vec2 uv = vNdc * 0.5 + 0.5;
    vec3 c = texture(uScene, uv).rgb * uExposure;
    float grey = dot(c, vec3(0.299, 0.587, 0.114));
    c = mix(vec3(grey), c, uSaturation);
    c = (c - 0.5) * uContrast + 0.5;
    c = c * uTint + uLift;
    float edge = length(vNdc * vec2(0.9, 1.0));
    c *= 1.0 - uVignette * smoothstep(0.6, 1.5, edge);
    outColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

}  // namespace longshot::desktop::shaders
