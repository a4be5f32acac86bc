#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/core/math/Vector2.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "ui/UiGrid.h"

// The level menu: one button per level of the level list, in order, in rows of `columns`; the
// levels reached so far play when pressed. It opens scrolled to the level the player is up to.
class LevelMenu : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;
    void Awake() override;
    void Start() override;

    stage::Template levelMenuButtonTemplate;     // one level's button (a LevelMenuButton)
    stage::Ref<stage::RectTransform> container;  // top-anchored; grows to hold every row
    stage::Ref<stage::Button> backButton;
    stage::Ref<stage::ScrollRect> scrollRect;  // scrolls the container
    // The grid, in canvas units (the UI toolkit has no layout groups).
    UiGrid grid;

private:
    void BuildButtons();
    void ScrollTo(int levelNo) const;
};
