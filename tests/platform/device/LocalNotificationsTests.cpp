/*
 * Exercises the notifications fallback used when nothing is installed: scheduling reports false,
 * and cancelling is accepted though nothing is scheduled. Each call leaves one log line, and the
 * lines are compared in order.
 */
#include "platform/device/LocalNotifications.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace {

using stage::LocalNotifications;

TEST(LocalNotificationsTest, DesktopLogsAndSchedulesNothing) {
    // Clears an implementation installed earlier, so that Current gives the fallback.
    LocalNotifications::Install(nullptr);
    LogCapture log;
    EXPECT_FALSE(LocalNotifications::Current().Schedule({2, "Come back!", "Dudes wait", 86400}));
    LocalNotifications::Current().Cancel(2);
    LocalNotifications::Current().CancelAll();
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{
                  "info: Local notification 2 \"Come back!\" in 86400 s not scheduled: no "
                  "notifications on this device",
                  "info: Local notification 2 cancelled (none scheduled)",
                  "info: Local notifications cancelled (none scheduled)"}));
}

}  // namespace
