/*
 * Draws a picture handed over at run time, tinted and optionally fitted to its shape.
 */
#include "platform/ui/RawImage.h"

#include "platform/core/FieldVisitor.h"
#include "platform/render/ScreenPainter.h"
#include "platform/ui/RectTransform.h"

namespace stage {

// The texture is not among the fields, so it has to come through SetTexture.
void RawImage::Fields(FieldVisitor& fields) {
    GraphicFields(fields);
    fields("preserveAspect", preserveAspect_);
}

void RawImage::Draw(ScreenPainter& painter) const {
    const Color tint = drawColor();
    if (!texture_ || tint.a <= 0.0f) {
        return;
    }
    painter.DrawPicture(*texture_, rectTransform().screenRect(), tint, preserveAspect_);
}

}  // namespace stage
