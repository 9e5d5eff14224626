#pragma once
// The geometry of its object, for the MeshRenderer beside it: a shared mesh asset, often the
// very one its collider was built from.
#include "platform/engine/Component.h"
#include "platform/mesh/Mesh.h"
#include "platform/mesh/Primitives.h"

#include <memory>

namespace longshot {

class MeshFilter : public Component {
public:
    std::shared_ptr<const Mesh> sharedMesh;

    void SetPrimitive(PrimitiveType type) { sharedMesh = PrimitiveMesh(type); }
};

}  // namespace longshot
