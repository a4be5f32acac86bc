#pragma once

namespace stage {

// Lets scene and template files name the render components (Camera, SpriteRenderer,
// LineRenderer, PolygonRenderer, TextMesh, MeshRenderer, ParticleSystem, Animator) and installs
// the render system's frame hook. Safe to call more than once.
void RegisterRenderComponents();

}  // namespace stage
