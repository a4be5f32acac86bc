#pragma once

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace stage {

// A sprite (or, without one, a plain rectangle of its colour) stretched over its element's
// rectangle, or fitted inside it, centred, with preserveAspect. A Filled image shows only the
// fillAmount part of it, from the fill origin: progress bars and count-downs. A rotated image is
// drawn whole.
class Image final : public Graphic {
public:
    enum class Type { Simple = 0, Filled = 3 };  // numbers as authored; others draw as Simple
    enum class FillMethod { Horizontal = 0, Vertical = 1 };
    // fillOrigin for Horizontal: 0 left, 1 right; for Vertical: 0 bottom, 1 top.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };

    const Sprite& sprite() const { return sprite_; }
    void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
    Type type() const { return type_; }
    void SetType(Type type) { type_ = type; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    // 0..1; values outside are clamped.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

    void Draw(ScreenPainter& painter) const override;
    void Fields(FieldVisitor& fields) override;

private:
    Sprite sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;  // fit the sprite's shape inside the rectangle
};

}  // namespace stage
