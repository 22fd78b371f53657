#pragma once
// Draws a primitive shape with a shared material; `color` tints it.
#include <array>
#include <memory>
#include <string>

#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

class Material;

enum class Mesh { Box = 0, Sphere = 1, Cylinder = 2, Capsule = 3, Plane = 4 };
constexpr auto enumValues(Mesh) {
    return std::array{Mesh::Box, Mesh::Sphere, Mesh::Cylinder, Mesh::Capsule, Mesh::Plane};
}

class MeshRenderer final : public Component {
public:
    Mesh mesh = Mesh::Box;
    std::string material;  // material asset name
    Color color{1, 1, 1, 1};
    bool castShadows = true;

    // The shared material (loaded on first use; no material name gives the plain white one).
    Material* sharedMaterial();
    // This renderer's own copy of its material, made from the shared one on first use; changes to
    // it show on this renderer alone. Changing `material` afterwards drops the copy.
    Material* ownMaterial();
    // What this renderer draws with: its own copy if it has one, else the shared material.
    Material* drawnMaterial();

    static void reflect(TypeBuilder<MeshRenderer>& t) {
        t.field("mesh", &MeshRenderer::mesh).field("material", &MeshRenderer::material)
            .field("color", &MeshRenderer::color).field("castShadows", &MeshRenderer::castShadows);
    }

private:
    std::shared_ptr<Material> material_;
    std::shared_ptr<Material> own_;
};

} // namespace wr
