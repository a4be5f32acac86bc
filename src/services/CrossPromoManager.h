#pragma once

#include <string>

#include "framework/MorData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/device/VideoPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"

// The promotion of the studio's other games on a screen: one of the promoted videos, chosen at
// random, plays in a panel whose button opens that game's store page. The videos and their store
// links come from the remote value "crossPromo" and are saved, so later launches show them even
// before (or without) a new fetch; a video plays from its local copy once it has been
// downloaded, from its address until then.
class CrossPromoManager : public stage::Component {
public:
    static constexpr float FetchWait = 2.0f;  // seconds of game time the refresh waits for a fetch
    static constexpr const char* RemoteKey = "crossPromo";
    static constexpr const char* VideoUrlsKey = "videoUrls";
    static constexpr const char* MarketLinksKey = "marketLinks";

    void Fields(stage::FieldVisitor& fields) override;
    void Start() override;

    // The button's action: opens the store link of the video shown, if one is.
    void GoToMarket();
    static bool HasInternetConnection();
    static std::string ReadCrossConfigJson();

    // Authored.
    stage::Ref<stage::VideoPlayer> myVideoPlayer;
    stage::Ref<stage::Object> crossPromoPanel;  // hidden until the video is ready
    stage::Ref<stage::Button> gotoMarketButton;
    stage::Ref<stage::RawImage> videoImage;  // shows the player's pictures

    // Run-time state.
    Morva::SharedStringList videoUrls;    // the saved list, held live
    Morva::SharedStringList marketLinks;  // entry i is the store link of videoUrls[i]
    int selectedVideoIdx = -1;

private:
    stage::Sequence CheckRemoteConfig();
    stage::Sequence CheckNewVideos();
    stage::Sequence ShowVideo(std::string urlOrPath);
    void ReadNewVideos();
};
