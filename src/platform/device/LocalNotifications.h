#pragma once

#include <memory>
#include <string>

namespace stage {

struct LocalNotification {
    int id = 0;  // the same id replaces an earlier notification
    std::string title;
    std::string body;
    long long delaySeconds = 0;  // from now
};

// Reminders the device shows while the game is closed. The installed scheduler starts as the
// desktop stand-in, which cannot show any: it logs what it was asked at info level and
// schedules nothing.
class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    // False when the platform did not schedule it.
    virtual bool Schedule(const LocalNotification& notification) = 0;
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;

    static LocalNotifications& Current();
    // Null installs the desktop stand-in again.
    static void Install(std::unique_ptr<LocalNotifications> notifications);
};

}  // namespace stage
