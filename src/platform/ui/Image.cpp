/*
 * Draws a sprite over its element's rectangle, or a white one when no sprite is set. Draw has two
 * routes: a turned element goes out as a quad of its four corners, an upright one as a screen
 * rectangle with fill and aspect options.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/core/FieldVisitor.h"
#include "platform/render/ScreenPainter.h"
#include "platform/ui/RectTransform.h"

namespace stage {
namespace {

// What an image without a sprite shows, tinted by its colour.
const Sprite& WhiteSprite() {
    static const Sprite white = Sprite::Load("sprites/ui/white.png");
    return white;
}

// The same number names a different edge for each method: 1 is Top for Vertical but Right for
// Horizontal. Any other number falls back to Bottom or Left.
FillOrigin OriginOf(Image::FillMethod method, int origin) {
    if (method == Image::FillMethod::Vertical) {
        return origin == static_cast<int>(Image::OriginVertical::Top) ? FillOrigin::Top
                                                                      : FillOrigin::Bottom;
    }
    return origin == static_cast<int>(Image::OriginHorizontal::Right) ? FillOrigin::Right
                                                                      : FillOrigin::Left;
}

// Corners 0 and 1 end the left edge, 0 and 3 the bottom one. The image is upright when the left
// edge keeps its x and the bottom edge its y.
bool IsAxisAligned(const std::array<Vector3, 4>& corners) {
    constexpr float Tolerance = 0.01f;
    return std::fabs(corners[0].x - corners[1].x) < Tolerance &&
           std::fabs(corners[0].y - corners[3].y) < Tolerance;
}

}  // namespace

void Image::SetFillAmount(float amount) {
    // NaN compares false with any bound, so it is replaced before the clamp.
    fillAmount_ = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

void Image::Draw(ScreenPainter& painter) const {
    const Color tint = drawColor();
    if (tint.a <= 0.0f) {
        return;
    }
    const Sprite& shown = sprite_ ? sprite_ : WhiteSprite();
    const auto corners = rectTransform().GetWorldCorners();
    if (!IsAxisAligned(corners)) {
        // Passed as bottom-left, bottom-right, top-right, top-left, the reverse direction of
        // GetWorldCorners.
        painter.DrawSpriteQuad(
            shown, {corners[0].xy(), corners[3].xy(), corners[2].xy(), corners[1].xy()}, tint);
        return;
    }
    SpriteDrawOptions options;
    options.fillAmount = type_ == Type::Filled ? fillAmount_ : 1.0f;
    options.fillOrigin = OriginOf(fillMethod_, fillOrigin_);
    options.preserveAspect = preserveAspect_ && sprite_;
    painter.DrawSprite(shown, rectTransform().screenRect(), tint, options);
}

void Image::Fields(FieldVisitor& fields) {
    GraphicFields(fields);
    fields("sprite", sprite_);
    fields("imageType", type_);  // "type" names the component in files
    fields("fillMethod", fillMethod_);
    fields("fillOrigin", fillOrigin_);
    fields("fillAmount", fillAmount_);
    fields("preserveAspect", preserveAspect_);
    // The visitor gets the field itself and may write it past the setter, so the range is enforced
    // again here.
    SetFillAmount(fillAmount_);
}

}  // namespace stage
