// UiDraw: reads the UI model and draws it; canvases arrive with engine/ui.
#include "engine/render/UiDraw.h"

namespace fe {

void AppendUi(Scene& /*scene*/, DrawList& /*list*/) {}

}  // namespace fe
