#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "progression/DudeSkin.h"

// One unlocked skin in the skin selection popup: its picture in a frame, and a select button that
// only the skins not in use show.
class SkinSelectionItem : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;
    void Setup(std::shared_ptr<DudeSkin> dudeSkin);
    void UpdateView();

    // Authored.
    stage::Ref<stage::Image> previewImage;
    stage::Ref<stage::Image> frameImage;
    stage::Ref<stage::Button> button;  // selects the skin
    stage::Color frameColor = stage::Color::white();
    stage::Color frameActiveColor = stage::Color::white();

    // Run-time state.
    std::shared_ptr<DudeSkin> skin;
};
