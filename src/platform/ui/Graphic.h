#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Color.h"

namespace stage {

class Canvas;
class Object;
class RectTransform;
class ScreenPainter;

// Something drawn in a UI element's rectangle (an Image or a Text). It is what presses hit: a
// graphic with raycastTarget set takes the presses on its rectangle, even where it is
// transparent. A button's transition tints it without touching its authored colour.
class Graphic : public Component {
public:
    Graphic();
    ~Graphic() override;
    Graphic(const Graphic&) = delete;
    Graphic& operator=(const Graphic&) = delete;

    // The object's first graphic, or null: GetComponent<Graphic> without a dynamic_cast per
    // component, for the searches that visit every UI element (presses, drawing).
    static Graphic* On(const Object& object);

    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    // The colour the transition multiplies in (white when no button tints it).
    Color tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    // What is drawn: colour times tint.
    Color drawColor() const { return color_ * tint_; }

    RectTransform& rectTransform() const;
    // The nearest canvas above, or null outside any canvas.
    Canvas* canvas() const;

    // Draws it in screen pixels; the canvas pass calls it in hierarchy order.
    virtual void Draw(ScreenPainter& painter) const = 0;

    void Awake() override;

protected:
    // The fields every graphic has, for the derived classes' Fields.
    void GraphicFields(FieldVisitor& fields);

private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;

    // Run-time state.
    Color tint_ = Color::white();
    Ref<RectTransform> rect_;
};

}  // namespace stage
