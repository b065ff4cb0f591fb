// SceneDraw: turns the active scene into a DrawList — sprites through the main camera, then UI canvases.
#pragma once

#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"

namespace fe {

class Renderer;

DrawList BuildDrawList(Scene& scene, const Viewport& viewport);

// The world drawables (sprites, world texts) back to front: sorting layer, then order in layer, then
// depth (farther first), then scene order.
std::vector<Renderer*> SortedRenderers(Scene& scene);

}  // namespace fe
