#include "platform/render/RenderComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PolygonRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

void RegisterRenderComponents() {
    using stage::ComponentRegistry;
    ComponentRegistry::Register<stage::Camera>("Camera");
    ComponentRegistry::Register<stage::SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Register<stage::LineRenderer>("LineRenderer");
    ComponentRegistry::Register<stage::PolygonRenderer>("PolygonRenderer");
    ComponentRegistry::Register<stage::TextMesh>("TextMesh");
    ComponentRegistry::Register<stage::MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<stage::ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<stage::Animator>("Animator");
    stage::RenderSystem::Install();
}
