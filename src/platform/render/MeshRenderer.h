#pragma once
// Draws its object's MeshFilter mesh at the object's transform with a material. Scenes use them
// for the ground, props and stand-in bodies.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/mesh/Mesh.h"
#include "platform/render/Material.h"

#include <memory>
#include <string>
#include <vector>

namespace longshot {

class Transform;

class MeshRenderer : public Component {
public:
    Material material;

protected:
    void OnEnable() override;  // joins the RenderWorld
    void OnDisable() override;
};

// The body of a soldier avatar, skinned rigidly: every corner of its mesh follows one bone
// (Mesh::boneIndices into `bones`) and is given in that bone's own space, so the head and the
// upper body turn with the bones that the game poses. Its material is the slot that the
// camouflage replaces. A copy of the avatar (Instantiate) follows the copy's own bones.
class SkinnedMeshRenderer : public Component {
public:
    std::shared_ptr<const Mesh> sharedMesh;
    std::vector<Ref<Transform>> bones;
    Material material;

protected:
    void OnEnable() override;  // joins the RenderWorld
    void OnDisable() override;
};

}  // namespace longshot
