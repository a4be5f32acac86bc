#include <gtest/gtest.h>

#include "framework/FixtureAssets.h"
#include "framework/MorRotationEffect.h"
#include "framework/MorSpriteAnimation.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineTest.h"

namespace {

using Morva::MorRotationEffect;
using Morva::MorSpriteAnimation;

class MorEffectTest : public EngineTest {
protected:
    MorRotationEffect& MakeEffect(stage::AnimationCurve curve) {
        auto& effect = stage::Object::Create("Wheel").AddComponent<MorRotationEffect>();
        effect.animationCurve = std::move(curve);
        return effect;
    }
    static float AngleZ(const MorRotationEffect& effect) {
        return effect.transform().eulerAngles().z;
    }
};

TEST_F(MorEffectTest, TurnsOnceAroundPerCycle) {
    MorRotationEffect& effect = MakeEffect(stage::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    RunFrames(1, 0.25f);  // the first frame already counts its time
    EXPECT_NEAR(AngleZ(effect), 90.0f, 1e-3f);
    RunFrames(1, 0.25f);
    EXPECT_NEAR(AngleZ(effect), 180.0f, 1e-3f);
    RunFrames(3, 0.25f);  // 1.25 s: one cycle is taken off
    EXPECT_NEAR(AngleZ(effect), 90.0f, 1e-3f);
}

TEST_F(MorEffectTest, ClampsTheCurveAndStaysWithinItsAngles) {
    // The curve runs from -1 to 2: it holds startRotZ for the first third and endRotZ for the last.
    MorRotationEffect& effect = MakeEffect(stage::AnimationCurve::Linear(0.0f, -1.0f, 1.0f, 2.0f));
    effect.startRotZ = 10.0f;
    effect.endRotZ = 70.0f;
    RunFrames(1, 0.2f);
    EXPECT_NEAR(AngleZ(effect), 10.0f, 1e-3f);
    RunFrames(1, 0.3f);  // curve 0.5 at the half
    EXPECT_NEAR(AngleZ(effect), 40.0f, 1e-3f);
    RunFrames(1, 0.4f);  // curve 1.7
    EXPECT_NEAR(AngleZ(effect), 70.0f, 1e-3f);
}

TEST_F(MorEffectTest, StopsForGoodOnceDisabled) {
    MorRotationEffect& effect = MakeEffect(stage::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    RunFrames(1, 0.25f);
    effect.SetEnabled(false);
    RunFrames(1, 0.25f);
    effect.SetEnabled(true);
    RunFrames(2, 0.25f);
    EXPECT_NEAR(AngleZ(effect), 90.0f, 1e-3f);
}

TEST_F(MorEffectTest, SpriteAnimationShowsEachFrameForItsDurationInTurn) {
    FixtureAssets assets;
    const std::vector<stage::Sprite> frames = {stage::Sprite::Load("sprites/frame0.svg"),
                                               stage::Sprite::Load("sprites/frame1.svg"),
                                               stage::Sprite::Load("sprites/frame2.svg")};
    stage::Object& object = stage::Object::Create("Coin");
    auto& renderer = object.AddComponent<stage::SpriteRenderer>();
    renderer.sprite = frames[0];
    auto& animation = object.AddComponent<MorSpriteAnimation>();
    animation.sprites = frames;

    // Which frame each 0.02 s frame shows: the first frame's time counts, and five steps of 0.02
    // use up 0.1 s, so every frame after the first stays five frames.
    std::vector<int> shown;
    for (int i = 0; i < 30; ++i) {
        stage::Engine::RunFrame(0.02f);
        shown.push_back(animation.spriteIdx());
        EXPECT_EQ(renderer.sprite, frames[static_cast<size_t>(animation.spriteIdx())]);
    }
    const std::vector<int> expected = {0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 0,
                                       0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 0};
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(assets.errors.empty());
}

}  // namespace
