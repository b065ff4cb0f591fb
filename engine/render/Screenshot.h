// Screenshot: draws a scene in software (no window, no display) to pixels or to a PNG file.
#pragma once

#include <filesystem>

#include "engine/core/Scene.h"
#include "engine/render/Bitmap.h"

namespace fe {

// The scene as the window would show it in an output of width × height pixels (letterboxed).
Bitmap RenderToPixels(Scene& scene, int width, int height);
bool   SaveScreenshot(Scene& scene, const std::filesystem::path& file, int width, int height);

// An opaque picture (its alpha is not kept) as an RGB PNG, its bands filtered and compressed on threads
// of their own: a screenshot is written in about a millisecond. Errors are logged and give false.
bool SaveOpaquePng(const Bitmap& pixels, const std::filesystem::path& file);

}  // namespace fe
