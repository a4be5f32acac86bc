/*
 * Shows one skin and whether it is the one in use. Setup supplies the skin and its picture;
 * UpdateView compares it with the current skin id, and must be called again whenever that id
 * changes.
 */
#include "ui/SkinSelectionItem.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/LoadError.h"
#include "platform/core/Object.h"
#include "progression/DudeSkinManager.h"

void SkinSelectionItem::Fields(stage::FieldVisitor& f) {
    f("previewImage", previewImage);
    f("frameImage", frameImage);
    f("button", button);
    f("frameColor", frameColor);
    f("frameActiveColor", frameActiveColor);
    // Setup and UpdateView use these three unchecked. The colours may be left out of the file.
    if (!previewImage || !frameImage || !button) {
        throw stage::LoadError("a skin item needs \"previewImage\", \"frameImage\" and \"button\"");
    }
}

void SkinSelectionItem::Setup(std::shared_ptr<DudeSkin> dudeSkin) {
    skin = std::move(dudeSkin);
    if (skin) {
        previewImage->SetSprite(skin->characterPreview);
    }
}

void SkinSelectionItem::UpdateView() {
    // An item without a skin counts as not active: its button shows and its frame keeps the plain
    // colour.
    const bool active = skin && skin->skinId == DudeSkinManager::CurrentSkinId();
    button->object().SetActive(!active);
    frameImage->SetColor(active ? frameActiveColor : frameColor);
}
