#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/StageSingleton.h"

// The plan of reminder notifications: one on each of `days` after the player leaves, with the
// texts "NOTIFICATION_0" to "NOTIFICATION_2" in turn. Nothing is scheduled in this build; the
// manager logs when the game goes to the background or comes back and what it would schedule.
class NotificationManager : public Morva::StageSingleton<NotificationManager> {
public:
    static inline const Morva::StageSingletonAttribute Attribute{
        Morva::StageSingletonAttribute::Type::CreateOnNewEntity, true};

    // Marks the next background as a test: no reminders are planned then.
    static void SendTestNotification();
    // The reminder text for index `idx`, cycling through the three texts.
    static std::string GetNotificationText(int idx);

    // The game went to the background (true) or came back (false).
    void OnApplicationPause(bool pauseStatus) override;

    std::vector<std::int32_t> days{1, 3, 5, 7, 14, 30};
    bool test = false;
};
