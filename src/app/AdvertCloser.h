#pragma once

// Plays the player in front of the offline advert screens during autoplay: waits for the
// interstitial's close button, or for a rewarded video's reward button, then taps it through the
// real input, so the level beneath gets its finger back.
class AdvertCloser {
public:
    // Feeds this frame's input while an advert screen is up, and says so; the level's own input
    // waits meanwhile.
    bool FeedFrame();

private:
    bool pressed_ = false;
};
