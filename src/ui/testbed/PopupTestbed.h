#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

// Opens the in-level popups one at a time, as the level would: the level complete popup counts a
// win of three stars and a few coins, the game over popup makes its continue offer. Space, or the
// right arrow, closes the one shown and opens the next; a popup that closes itself is followed by
// the next as well. The advert testbed shows the offline advert screens the same way.
class PopupTestbed : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;
    void Start() override;
    void Update() override;

private:
    void Open(int index);

    std::vector<stage::Template> popupTemplates;  // authored: shown in turn
    int first = 0;                                // authored: the one opened at start
    std::int64_t starsBefore = 4;                 // authored: the star counter before the win
    std::int64_t coinsBefore = 120;               // authored: the coin balance before the win
    int coinsEarned = 5;                          // authored

    // Run-time state
    int shown_ = 0;
    stage::Ref<stage::Object> popup_;
};
