/*
 * Start does all the work in one pass: without a theme it leaves everything as authored, otherwise
 * it searches the world by type and repaints what it finds, first the camera and background
 * sprites, then shapes and checkpoints. Nothing is kept or watched, so an object created
 * afterwards is not dressed here.
 */
#include "level/LevelTheme.h"

#include "dudes/CheckPoint.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/PolygonRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "rope/Shape2D.h"

namespace {

constexpr const char* BackgroundLayer = "Background";

void DressShapes(const stage::Material& look) {
    const stage::Color outline = look.GetColor("_OutlineColor");
    for (const Shape2D* shape : stage::FindObjectsOfType<Shape2D>()) {
        if (auto* renderer = shape->object().GetComponent<stage::PolygonRenderer>()) {
            // The colour is replaced in any case, while a material without a texture leaves the
            // shape's own texture in place.
            renderer->color = look.color();
            if (look.mainTexture()) {
                renderer->texture = look.mainTexture();
            }
            if (look.HasProperty("_OutlineColor")) {
                renderer->outlineColor = outline;
            }
        }
    }
}

void DressCheckPoints(const CustomTheme& theme) {
    for (CheckPoint* checkPoint : stage::FindObjectsOfType<CheckPoint>()) {
        const bool end = checkPoint->type == CheckPoint::Type::End;
        const stage::Sprite& cabin = end ? theme.checkPointFinalSprite : theme.checkPointSprite;
        // A theme sprite left empty keeps the cabin's current picture; the count's colour below
        // has no such fallback and is overwritten wherever the text exists.
        if (cabin && checkPoint->cabinSpriteRenderer) {
            checkPoint->cabinSpriteRenderer->sprite = cabin;
        }
        if (checkPoint->remainingDudeNumberText) {
            checkPoint->remainingDudeNumberText->color = theme.countColor;
        }
    }
}

}  // namespace

void LevelTheme::Fields(stage::FieldVisitor& f) {
    f("theme", theme);
}

void LevelTheme::Start() {
    if (!theme) {
        return;
    }
    if (stage::Camera* camera = stage::Camera::main()) {
        camera->backgroundColor = theme->skyColor;
    }
    for (stage::SpriteRenderer* sprite : stage::FindObjectsOfType<stage::SpriteRenderer>()) {
        if (sprite->sortingLayerName() == BackgroundLayer) {
            sprite->color = theme->cloudColor;
        }
    }
    if (theme->shapeMaterial) {
        DressShapes(*theme->shapeMaterial);
    }
    DressCheckPoints(*theme);
}
