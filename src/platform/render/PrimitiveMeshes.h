#pragma once
// The built-in shapes as triangle meshes, made once and shared: unit sizes as the scenes expect
// them (a cube of side 1, a sphere of diameter 1, a capsule and a cylinder 2 high and 1 wide, all
// centred on the origin; a plane of 10 x 10 in x-z facing up; a quad of 1 x 1 in x-y facing -z).
#include "platform/render/DrawList.h"
#include "platform/render/MeshRenderer.h"

#include <memory>

namespace longshot {

std::shared_ptr<const DrawMeshData> PrimitiveMesh(PrimitiveType type);

}  // namespace longshot
