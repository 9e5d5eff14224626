#pragma once
// The ground of a battle scene, made from its firing positions: low rolling ground over the
// field, a rim of hills round the edge so that a shot or the range meter meets ground in every
// direction, and at each position the ground it stands on. A position above the field stands on
// a knoll, one below it in a hollow. A knoll flares out only as far as the lines of sight past
// it allow: the line between two neighbours may pass a few units from a position and below its
// ground, so there the knoll falls steeply.
#include "menu/content/LevelLayout.h"
#include "platform/mesh/Mesh.h"
#include "platform/mesh/TerrainMesh.h"

namespace longshot {

class GameObject;

// A placed player's camera stands this far above the position's ground, and a soldier's head
// this far: the two ends of every line of sight the ground must leave clear.
inline constexpr float kPlacedCameraHeight = 2.4f;
inline constexpr float kHeadHeight = 1.66f;

// The field's grid, whose corner sample lies at `origin`.
struct LevelGround {
    HeightField field;
    Vector3 origin;
};
LevelGround LevelGroundOf(const LevelLayout& layout);

// The whole ground in the object's space (its origin at the grid's corner): the grid and the
// knolls, one mesh.
Mesh LevelGroundMesh(const LevelLayout& layout, const LevelGround& ground);

// The object "Terrain": the ground's one mesh asset, drawn by its renderer and hit through its
// triangle-mesh collider (the BVH the shot-trace benchmark measured). The mesh and its tree are
// built at the first load of a layout; later loads of the same layout share them.
GameObject* BuildTerrain(const LevelLayout& layout);

}  // namespace longshot
