/*
 * Turns a height grid into the triangle mesh that the base class collides with, or clears the mesh
 * when the grid is refused.
 */
#include "platform/physics/TerrainCollider.h"

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"

namespace longshot {

void TerrainCollider::SetHeightField(const HeightField& field) {
    if (auto problem = field.Problem()) {
        Debug::LogWarning("TerrainCollider on \"{}\": {}; no collider", name(), *problem);
        SetSharedMesh(nullptr);
        return;
    }
    SetMesh(TerrainMesh(field, "Terrain " + name()));
}

}  // namespace longshot
