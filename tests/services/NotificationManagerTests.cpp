/*
 * Tests what the notification manager does when the application is paused and resumed, and which
 * text a reminder gets. This platform has no scheduler, so the plan shows only as a log line, and
 * the tests compare the complete log. The manager is therefore created before the log capture
 * begins, which keeps its start-up out of the comparison.
 */
#include "services/NotificationManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "services/ShellScene.h"
#include "support/LogCapture.h"

namespace {

using Lines = std::vector<std::string>;

// The adjacent literals join into a single log line.
const std::string Plan =
    "info: NotificationManager: scheduling reminders for days 1, 3, 5, 7, 14, 30 (no scheduler on "
    "this platform)";

class NotificationManagerTest : public ShellSceneTest {};

// The plan is logged after the pause and again after the return, so both directions make it anew.
TEST_F(NotificationManagerTest, GoingToTheBackgroundAndBackLogsThePauseAndThePlan) {
    ASSERT_NE(NotificationManager::Instance(), nullptr);
    LogCapture log;
    stage::Engine::SetApplicationPaused(true);
    stage::Engine::SetApplicationPaused(false);
    EXPECT_EQ(log.lines, (Lines{"info: NotificationManager: application pause true", Plan,
                                "info: NotificationManager: application pause false", Plan}));
}

TEST_F(NotificationManagerTest, ATestNotificationPlansNoReminders) {
    ASSERT_NE(NotificationManager::Instance(), nullptr);
    // Sent before the capture starts. Its effect lasts until the pause, which then logs only the
    // change of state and no plan.
    NotificationManager::SendTestNotification();
    LogCapture log;
    stage::Engine::SetApplicationPaused(true);
    EXPECT_EQ(log.lines, Lines{"info: NotificationManager: application pause true"});
}

TEST_F(NotificationManagerTest, ReminderTextsCycleThroughThree) {
    // Numbers wrap round in threes: 4 becomes 1, and -1 becomes 2. The plain C++ remainder of -1
    // would be -1, so negative numbers need their own handling.
    EXPECT_EQ(NotificationManager::GetNotificationText(4),
              NotificationManager::GetNotificationText(1));
    EXPECT_EQ(NotificationManager::GetNotificationText(-1),
              NotificationManager::GetNotificationText(2));
    EXPECT_NE(NotificationManager::GetNotificationText(0),
              NotificationManager::GetNotificationText(1));
}

}  // namespace
