#pragma once

#include <cstddef>

#include "platform/input/InputRecording.h"

namespace stage {

// Plays a recording back (`--replay FILE`): before each frame, FeedNextFrame feeds that frame's
// events to Input and says how long the frame lasted; the caller runs the frame with it, after
// seeding the random generator with the recording's seed.
//
//   InputReplayer replay(std::move(recording));
//   Random::InitState(replay.seed());
//   float dt = 0;
//   while (replay.FeedNextFrame(dt)) { Engine::RunFrame(dt); }
class InputReplayer {
public:
    explicit InputReplayer(InputRecording recording) : recording_(std::move(recording)) {}

    // False once every frame has been fed.
    bool FeedNextFrame(float& deltaTime);

    uint32_t seed() const { return recording_.seed; }
    size_t frameIndex() const { return next_; }
    size_t frameCount() const { return recording_.frames.size(); }
    bool finished() const { return next_ >= recording_.frames.size(); }

private:
    InputRecording recording_;
    size_t next_ = 0;
};

}  // namespace stage
