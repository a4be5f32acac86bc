/*
 * Feeds one recorded frame to Input per call, in recorded order; once all are fed, deltaTime is
 * left untouched.
 */
#include "platform/input/InputReplayer.h"

#include "platform/input/Input.h"

namespace stage {

bool InputReplayer::FeedNextFrame(float& deltaTime) {
    if (finished()) {
        return false;
    }
    const InputFrame& frame = recording_.frames[next_++];
    for (const InputEvent& event : frame.events) {
        Input::Feed(event);
    }
    deltaTime = frame.deltaTime;
    return true;
}

}  // namespace stage
