/*
 * Reads the window's three buttons, marking the two restart buttons as required while the close
 * button may be absent.
 */
#include "ui/RestartPopup.h"

#include "platform/core/FieldVisitor.h"

void RestartPopup::Fields(stage::FieldVisitor& f) {
    f("restartFromCheckPointButton", restartFromCheckPointButton, stage::Required);
    f("restartFromStartButton", restartFromStartButton, stage::Required);
    f("closeButton", closeButton);
}
