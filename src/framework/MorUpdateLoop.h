#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Sequence.h"

namespace Morva {

// A loop of members stepped by hand with an explicit time step, in member order. Each member
// supplies sequences; every Update advances each member's current sequence by one step, running
// a nested sequence to its end before its parent goes on, and asks a member whose sequence ended
// for a new one at once. Waits inside member sequences count as one step each: wait on the
// loop's own clock with WaitForSeconds.
class MorUpdateLoop {
public:
    class IMember {
    public:
        virtual ~IMember() = default;
        virtual stage::Sequence Update(MorUpdateLoop& loop) = 0;
        // The member's line in DebugOrder; its type's name unless it says otherwise.
        virtual std::string ToString() const;
    };

    MorUpdateLoop();
    ~MorUpdateLoop();
    MorUpdateLoop(const MorUpdateLoop&) = delete;
    MorUpdateLoop& operator=(const MorUpdateLoop&) = delete;

    // Members with equal orders run in the order they were added. The member must outlive the
    // loop or stay in it until the loop goes.
    void Add(IMember& member, int order);
    void Update(float deltaTime);
    // Waits `time` seconds of the loop's own time; a time of 0 still waits one Update.
    stage::Sequence WaitForSeconds(float time);
    // One line per member, in loop order.
    std::string DebugOrder() const;

    float DeltaTime() const { return deltaTime_; }
    int nMembers() const { return static_cast<int>(members_.size()); }

private:
    struct Member;

    void Step(size_t index);

    std::vector<std::unique_ptr<Member>> members_;  // sorted by order
    float deltaTime_ = 0.0f;                        // of the current Update
};

}  // namespace Morva
