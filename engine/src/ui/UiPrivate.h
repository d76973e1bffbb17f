#pragma once
// Private to the interface: reading colours from fields, and the walk over every widget of the
// enabled canvases in drawing order that the draw list and the event system share.

#include <functional>
#include <string_view>

#include "engine/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/view/Renderer.h"

namespace engine::ui {

// "name": [r, g, b] or [r, g, b, a]; any other length keeps the colour (logged with `owner`).

// Every graphic that is active and enabled on an enabled canvas, back to front, with its
// placement. A canvas inside another is left to its own turn.
void ForEachGraphic(const std::function<void(Graphic&, const UiPlacement&)>& visit);

}  // namespace engine::ui
