// UiDraw: adds the scene's UI canvases (images, texts) to a DrawList, over the sprites.
#pragma once

#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"

namespace fe {

void AppendUi(Scene& scene, DrawList& list);

}  // namespace fe
