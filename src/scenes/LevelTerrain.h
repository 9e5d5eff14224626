#pragma once
// The ground of a battle scene, made from its firing positions: low rolling ground over the
// field, a rim of hills round the edge so that a shot or the range meter meets ground in every
// direction, and at each position the ground it stands on. A position above the field stands on
// a narrow pedestal of rock (about a soldier's footprint), one below it in a hollow: a wide
// mound would rise into the lines of fire between its neighbours, which pass a few units from it.
#include "menu/content/LevelLayout.h"
#include "platform/mesh/Mesh.h"
#include "platform/mesh/TerrainMesh.h"

namespace longshot {

class GameObject;

// The field's grid, whose corner sample lies at `origin`.
struct LevelGround {
    HeightField field;
    Vector3 origin;
};
LevelGround LevelGroundOf(const LevelLayout& layout);

// The whole ground in the object's space (its origin at the grid's corner): the grid and the
// pedestals, one mesh.
Mesh LevelGroundMesh(const LevelLayout& layout, const LevelGround& ground);

// The object "Terrain": the ground's one mesh asset, drawn by its renderer and hit through its
// triangle-mesh collider (the BVH the shot-trace benchmark measured).
GameObject* BuildTerrain(const LevelLayout& layout);

}  // namespace longshot
