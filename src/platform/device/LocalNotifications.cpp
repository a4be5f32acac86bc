/*
 * Holds the one scheduler the game talks to, with a logging fallback that stands in until another
 * is installed. Calls made through Current reach whichever object Install stored last.
 */
#include "platform/device/LocalNotifications.h"

#include "platform/core/Log.h"

namespace stage {
namespace {

class DesktopNotifications final : public LocalNotifications {
public:
    bool Schedule(const LocalNotification& notification) override {
        Log::Info("Local notification " + std::to_string(notification.id) + " \"" +
                  notification.title + "\" in " + std::to_string(notification.delaySeconds) +
                  " s not scheduled: no notifications on this device");
        return false;
    }
    void Cancel(int id) override {
        Log::Info("Local notification " + std::to_string(id) + " cancelled (none scheduled)");
    }
    void CancelAll() override { Log::Info("Local notifications cancelled (none scheduled)"); }
};

// Built on first use, so a call during static initialisation still finds a scheduler. Install
// never stores null, which lets Current dereference the pointer unchecked.
std::unique_ptr<LocalNotifications>& Installed() {
    static std::unique_ptr<LocalNotifications> notifications =
        std::make_unique<DesktopNotifications>();
    return notifications;
}

}  // namespace

LocalNotifications& LocalNotifications::Current() {
    return *Installed();
}

// Assigning destroys the previous scheduler, so a reference kept from Current must not be used
// after this.
void LocalNotifications::Install(std::unique_ptr<LocalNotifications> notifications) {
    Installed() =
        notifications ? std::move(notifications) : std::make_unique<DesktopNotifications>();
}

}  // namespace stage
