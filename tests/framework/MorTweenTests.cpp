/*
 * Checks a scale animation that goes from a first value through a middle one to a last one, half
 * of the duration for each part. It runs as a sequence on a component, sets the transform's scale
 * as frames pass and calls back when it is done, but not if its target is destroyed on the way.
 */
#include "framework/MorTween.h"

#include <gtest/gtest.h>

#include "framework/MorEasing.h"
#include "platform/core/Object.h"
#include "support/EngineTest.h"

namespace {

using Morva::MorEasing;
using Morva::MorTween;

class MorTweenTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        target = &stage::Object::Create("target").AddComponent<stage::Component>();
    }
    float ScaleNow() const { return target->transform().localScale().x; }

    stage::Component* target = nullptr;
};

TEST_F(MorTweenTest, ScalesThroughTheMiddleValueAndCallsBackOnceAtTheEnd) {
    int completions = 0;
    float scaleAtCompletion = 0.0f;
    double completedAt = 0.0;
    const auto handle =
        target->StartSequence(MorTween::Scale(target->transform(), 1.0f, 1.0f, 2.0f, 0.5f, [&] {
            ++completions;
            scaleAtCompletion = ScaleNow();
            completedAt = stage::Time::timeAsDouble();
        }));
    EXPECT_FLOAT_EQ(ScaleNow(), 1.0f);
    // A frame of 0.1 s is 0.2 of the 0.5 s half, and 0.2 squared is 0.04.
    RunFrames(1, 0.1f);  // 0.2 of the first half along SmoothStart2
    EXPECT_FLOAT_EQ(ScaleNow(), 1.0f + 1.0f * 0.04f);
    RunFrames(4, 0.1f);
    EXPECT_FLOAT_EQ(ScaleNow(), 2.0f);
    // The first half ends at 0.6 s after its extra frame, and the second lands on 1.1 s and ends
    // at 1.2 s. Frames run on to 1.5 s, so the moment had to be noted in the callback.
    RunFrames(10, 0.1f);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(scaleAtCompletion, 0.5f);
    EXPECT_EQ(target->transform().localScale(), stage::Vector3(0.5f, 0.5f, 0.5f));
    // Each half's clock lands exactly on its end, which the animation loop gives one more frame.
    EXPECT_NEAR(completedAt, 1.2, 1e-6);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(MorTweenTest, UsesTheGivenCurve) {
    // A linear curve gives 0.2 after one frame, where the default curve would give 0.04. The empty
    // callback is allowed.
    target->StartSequence(MorTween::Scale(target->transform(), 1.0f, 0.0f, 1.0f, 0.0f, {},
                                          MorEasing::GetEasingFunction(MorEasing::Ease::Linear)));
    RunFrames(1, 0.1f);
    EXPECT_NEAR(ScaleNow(), 0.2f, 1e-6f);
}

TEST_F(MorTweenTest, StopsWithoutCallbackWhenTheTargetGoes) {
    // The sequence runs on another object, so it is the loss of the target that stops it and not
    // the loss of its own runner.
    stage::Component& runner = stage::Object::Create("runner").AddComponent<stage::Component>();
    int completions = 0;
    const auto handle = runner.StartSequence(
        MorTween::Scale(target->transform(), 1.0f, 1.0f, 2.0f, 1.0f, [&] { ++completions; }));
    stage::Destroy(target->object());
    RunFrames(12, 0.1f);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(handle.IsRunning());
}

}  // namespace
