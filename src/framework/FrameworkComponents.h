#pragma once

// Makes the framework's components known to scene and template files by their type names:
// MorPopup, MorRotationEffect, MorSpriteAnimation and MoImageAnimation.
void RegisterFrameworkComponents();
