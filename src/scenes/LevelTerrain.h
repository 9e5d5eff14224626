#pragma once
// The ground of a battle scene, made from its firing positions: gentle hills over the field,
// a flat pad at each position's ground height with a slope down to the field, and a rim of
// hills round the edge so that a shot or the range meter meets ground in every direction.
#include "menu/content/LevelLayout.h"
#include "platform/mesh/TerrainMesh.h"

namespace longshot {

class GameObject;

// The grid, whose corner sample lies at terrainOrigin.
struct LevelGround {
    HeightField field;
    Vector3 origin;
};
LevelGround LevelGroundOf(const LevelLayout& layout);

// The object "Terrain": the ground's one mesh asset, drawn by its renderer and hit through its
// terrain collider.
GameObject* BuildTerrain(const LevelLayout& layout);

}  // namespace longshot
