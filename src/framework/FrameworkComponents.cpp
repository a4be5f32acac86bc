/*
 * Ties each framework component class to a plain name without its namespace. The names are
 * separate strings, so renaming a class does not change what the files must say.
 */
#include "framework/FrameworkComponents.h"

#include "framework/MoImageAnimation.h"
#include "framework/MorPopup.h"
#include "framework/MorRotationEffect.h"
#include "framework/MorSpriteAnimation.h"
#include "platform/core/ComponentRegistry.h"

void RegisterFrameworkComponents() {
    using stage::ComponentRegistry;
    ComponentRegistry::Register<Morva::MorPopup>("MorPopup");
    ComponentRegistry::Register<Morva::MorRotationEffect>("MorRotationEffect");
    ComponentRegistry::Register<Morva::MorSpriteAnimation>("MorSpriteAnimation");
    ComponentRegistry::Register<Morva::MoImageAnimation>("MoImageAnimation");
}
