/*
 * Picks the reminder texts through Localizer and, when the application pauses or resumes, logs the
 * days on which reminders would come. The test flag skips that plan.
 */
#include "services/NotificationManager.h"

#include "platform/core/Log.h"
#include "services/Localizer.h"

void NotificationManager::SendTestNotification() {
    if (NotificationManager* manager = Instance()) {
        manager->test = true;
    }
}

std::string NotificationManager::GetNotificationText(int idx) {
    // Non-negative, so a negative index still names one of the three texts.
    const int text = ((idx % 3) + 3) % 3;
    return Localizer::GetText("NOTIFICATION_" + std::to_string(text));
}

void NotificationManager::OnApplicationPause(bool pauseStatus) {
    stage::Log::Info(std::string("NotificationManager: application pause ") +
                     (pauseStatus ? "true" : "false"));
    if (test) {
        return;
    }
    std::string plan;
    for (size_t i = 0; i < days.size(); ++i) {
        plan += (i == 0 ? "" : ", ") + std::to_string(days[i]);
    }
    stage::Log::Info("NotificationManager: scheduling reminders for days " + plan +
                     " (no scheduler on this platform)");
}
