#pragma once

#include <array>

#include "platform/core/Ref.h"
#include "platform/core/math/Color.h"
#include "platform/core/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace stage {

// A quad with four editable corners in local space (water surfaces, reflections, banners):
// corners in the order bottom-left, bottom-right, top-right, top-left, each with a colour and a
// texture coordinate (0..1 from the texture's bottom left). The texture is what `cameraView`
// drew into its target texture this frame when set (nothing shows while that camera has no
// picture), else the material's main texture, else `texture`; without one the quad is filled with
// its colours.
class MeshRenderer final : public Renderer {
public:
    std::array<Vector3, 4> vertices{Vector3(-0.5f, -0.5f), Vector3(0.5f, -0.5f),
                                    Vector3(0.5f, 0.5f), Vector3(-0.5f, 0.5f)};
    std::array<Color, 4> colors{Color::white(), Color::white(), Color::white(), Color::white()};
    std::array<Vector2, 4> uv{Vector2(0.0f, 0.0f), Vector2(1.0f, 0.0f), Vector2(1.0f, 1.0f),
                              Vector2(0.0f, 1.0f)};
    Sprite texture;
    Ref<Camera> cameraView;

    void Fields(FieldVisitor& fields) override;
    void Draw(Painter& painter) override;
};

// Exactly N items.
template <typename T, size_t N>
struct FieldCodec<std::array<T, N>> {
    static void Read(const nlohmann::json& v, std::array<T, N>& out, LoadContext& context) {
        if (!v.is_array() || v.size() != N) {
            throw LoadError("expected a list of " + std::to_string(N) + " items");
        }
        std::array<T, N> items = out;
        for (size_t i = 0; i < N; ++i) {
            FieldCodec<T>::Read(v[i], items[i], context);
        }
        out = items;
    }
};

}  // namespace stage
