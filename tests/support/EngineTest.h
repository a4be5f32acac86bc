#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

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

    // Frames of 0.05 s until `done`, waiting a little between them for work on other threads
    // (downloads, video decoding); false after 5 s of real time.
    static bool RunFramesUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            RunFrames(1, 0.05f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
};
