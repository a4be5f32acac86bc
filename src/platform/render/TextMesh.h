#pragma once

#include <string>

#include "platform/core/math/Color.h"
#include "platform/render/Font.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextLayout.h"

namespace stage {

// Text in the world (counters over decks, floating labels). Its em is fontSize x characterSize /
// 10 world units tall (fontSize 0 means 13), placed around the object's origin by `anchor`, lines
// lined up by `alignment`. The text is rasterised at the pixel size it is shown, so it stays sharp
// at any zoom. The TextMesh is its own renderer: sorting layer and order are set on it.
class TextMesh final : public Renderer {
public:
    std::string text;
    Font font;
    int fontSize = 0;
    float characterSize = 1.0f;
    Color color = Color::white();
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;

    void Fields(FieldVisitor& fields) override;
    void Draw(Painter& painter) override;

    // The em's height in world units.
    float EmHeight() const;
};

}  // namespace stage
