/*
 * Makes the Button on the same object open the support page; without one it logs the object's name
 * and wires nothing.
 */
#include "ui/SupportButton.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "services/BuildSettings.h"

void SupportButton::Awake() {
    auto* button = GetComponent<stage::Button>();
    if (button == nullptr) {
        stage::Log::Error("SupportButton on '" + object().name() + "' has no Button beside it");
        return;
    }
    // Captures nothing, so the press does not depend on this component; the link is read at each
    // press.
    button->onClick().Subscribe(
        [] { stage::Application::OpenURL(BuildSettings::Text(BuildSettings::SupportLink)); });
}
