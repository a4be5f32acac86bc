#pragma once

#include <memory>

#include "platform/render/PictureTexture.h"
#include "platform/ui/Graphic.h"

namespace stage {

// Shows a picture the program paints (a video player's frames) over its rectangle. Nothing is
// drawn while the picture has none yet, so whatever lies below (a still image) shows instead.
class RawImage final : public Graphic {
public:
    void Fields(FieldVisitor& fields) override;
    void Draw(ScreenPainter& painter) const override;

    const std::shared_ptr<PictureTexture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<PictureTexture> texture) { texture_ = std::move(texture); }
    bool preserveAspect() const { return preserveAspect_; }

private:
    bool preserveAspect_ = true;  // fit inside the rectangle, centred

    // Run-time state.
    std::shared_ptr<PictureTexture> texture_;
};

}  // namespace stage
