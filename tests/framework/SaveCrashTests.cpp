#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "framework/MorDataManager.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

using Morva::MorDataManager;

const std::string ProgressKey = "progress";

int killAtStep = 0;  // the child kills itself right after this step of its writes; 0: never
int stepsTaken = 0;

void CountStep(stage::AtomicWriteStep) {
    if (++stepsTaken == killAtStep) {
        ::raise(SIGKILL);
    }
}

// A game that saves progress 1, 2, 3, ... past what the save holds, `saves` times, and reports
// each save once it returned through `report`. Runs in a child process and never returns.
[[noreturn]] void SaveProgressForever(int report, int saves, int killAt) {
    killAtStep = killAt;
    stage::SetAtomicWriteStepHook(&CountStep);
    const int first = MorDataManager::GetInt(ProgressKey, 0) + 1;
    for (int progress = first; progress < first + saves; ++progress) {
        MorDataManager::SetInt(ProgressKey, progress);
        if (!MorDataManager::Save()) {
            ::_exit(3);
        }
        if (::write(report, &progress, sizeof progress) != sizeof progress) {
            ::_exit(4);
        }
    }
    ::_exit(0);
}

// One run of the saving child, killed after `killAfter` (or at its own step), and what it said
// it had saved before it died.
struct KilledRun {
    int lastReported = 0;
    bool killed = false;
};

KilledRun RunAndKill(int saves, int killAt, std::chrono::microseconds killAfter) {
    MorDataManager::Unload();  // the child reads the save afresh, as a new launch would
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        SaveProgressForever(pipeEnds[1], saves, killAt);
    }
    ::close(pipeEnds[1]);
    if (killAfter.count() > 0) {
        std::this_thread::sleep_for(killAfter);
        ::kill(child, SIGKILL);
    }
    KilledRun run;
    int reported = 0;
    while (::read(pipeEnds[0], &reported, sizeof reported) == sizeof reported) {
        run.lastReported = reported;
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    EXPECT_TRUE(run.killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
    return run;
}

class SaveCrashTest : public ::testing::Test {
protected:
    // The save as the next launch finds it: it loads without damage and holds at least what was
    // reported saved, at most the one save that was under way.
    void ExpectSaveHolds(const KilledRun& run, int before) {
        MorDataManager::Unload();
        LogCapture log;
        const int progress = MorDataManager::GetInt(ProgressKey, 0);
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
        const int atLeast = run.lastReported > 0 ? run.lastReported : before;
        EXPECT_GE(progress, atLeast);
        EXPECT_LE(progress, atLeast + 1);
        MorDataManager::Unload();
    }
    int SavedProgress() {
        MorDataManager::Unload();
        const int progress = MorDataManager::GetInt(ProgressKey, 0);
        MorDataManager::Unload();
        return progress;
    }

    TempDataFolder folder;
};

// Each save writes the previous generation, then the save itself, each in five steps: the
// temporary file made, written, flushed, renamed into place, the folder flushed.
TEST_F(SaveCrashTest, AKillAfterAnyStepOfAnySaveLosesNothingCompleted) {
    constexpr int Saves = 4;
    constexpr int StepsOfTheSaves = 5 + 10 * (Saves - 1);
    for (int step = 1; step <= StepsOfTheSaves; ++step) {
        SCOPED_TRACE("killed after step " + std::to_string(step));
        const int before = SavedProgress();
        const KilledRun run = RunAndKill(Saves, step, {});
        EXPECT_TRUE(run.killed);
        ExpectSaveHolds(run, before);
        if (testing::Test::HasFailure()) {
            return;
        }
    }
}

TEST_F(SaveCrashTest, KillsAtRandomMomentsLoseNothingCompleted) {
    std::mt19937 random(12);
    std::uniform_int_distribution<int> microseconds(1, 4000);
    for (int kill = 0; kill < 300; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const int before = SavedProgress();
        const KilledRun run =
            RunAndKill(1000000, 0, std::chrono::microseconds(microseconds(random)));
        ExpectSaveHolds(run, before);
        if (testing::Test::HasFailure()) {
            return;
        }
    }
}

}  // namespace
