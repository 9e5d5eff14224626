#pragma once
// The built-in shapes, in unit sizes that the object's scale stretches: a cube of side 1, a
// sphere of diameter 1, a capsule and a cylinder 2 high and 1 across along y, a plane of 10 x 10
// facing up (+y) and a quad of 1 x 1 facing the camera that looks along +z (normal -z). All
// centred on the origin. Scenes stretch them into props, stand-in bodies and soldier parts.
#include "platform/mesh/Mesh.h"

#include <glm/mat4x4.hpp>

#include <memory>

namespace longshot {

enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

// One shared mesh per shape for the whole process (made on first use; never changed).
std::shared_ptr<const Mesh> PrimitiveMesh(PrimitiveType type);

// Appends `part` to `into`, its positions moved by `placement` and its normals turned with it
// (the inverse transpose, so a stretched sphere keeps true normals). A skinned part gets
// `bone` as the bone index of every corner it adds; -1 adds none (a rigid mesh).
void AppendMesh(Mesh& into, const Mesh& part, const glm::mat4& placement, int bone = -1);

}  // namespace longshot
