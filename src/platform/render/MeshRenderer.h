#pragma once
// Draws one of the built-in primitive shapes at its object's transform (unit size, scaled by the
// transform), with a material. Scenes use them for terrain pieces, props and stand-in bodies.
#include "platform/engine/Component.h"
#include "platform/render/Material.h"

namespace longshot {

enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

class MeshRenderer : public Component {
public:
    PrimitiveType primitive = PrimitiveType::Cube;
    Material material;

protected:
    void OnEnable() override;  // joins the RenderWorld
    void OnDisable() override;
};

// The skinned body of a soldier avatar; its material is the slot that the camouflage replaces.
class SkinnedMeshRenderer : public Component {
public:
    std::string mesh;  // the body model's name
    Material material;

protected:
    void OnEnable() override;  // joins the RenderWorld
    void OnDisable() override;
};

}  // namespace longshot
