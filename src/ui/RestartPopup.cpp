#include "ui/RestartPopup.h"

#include "platform/core/FieldVisitor.h"

void RestartPopup::Fields(stage::FieldVisitor& f) {
    f("restartFromCheckPointButton", restartFromCheckPointButton);
    f("restartFromStartButton", restartFromStartButton);
    f("closeButton", closeButton);
}
