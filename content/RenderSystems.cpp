/*
 * Adds the window to the world first and the render system second, since the render system is
 * given that window's address.
 */
#include "content/Content.h"

#include "engine/core/World.h"
#include "engine/device/Window.h"
#include "engine/render/RenderSystem.h"

namespace Content {

void InstallRenderSystems(Engine::World& world, bool headless) {
    Engine::WindowSettings settings;
    settings.Headless = headless;
    Engine::Window& window = world.AddSystem<Engine::Window>(settings);
    world.AddSystem<Engine::RenderSystem>(&window);
}

}  // namespace Content
