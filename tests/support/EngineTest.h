#pragma once

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

// A test that runs frames of the engine; every test starts from an empty world at time zero.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { stage::Engine::Reset(); }
    void TearDown() override { stage::Engine::Reset(); }

    static void RunFrames(int count, float frameTime = 0.02f) {
        for (int i = 0; i < count; ++i) {
            stage::Engine::RunFrame(frameTime);
        }
    }
};
