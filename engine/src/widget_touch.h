#pragma once
// How the widgets take touches: the input dispatch offers each touch that begins to the shown
// widgets, topmost first, and sends the rest of a taken touch to the widget that took it.
#include "core_internal.h"
#include "engine/input.h"
#include "engine/node.h"

namespace engine::widget_touch {

[[nodiscard]] bool isWidget(const Node& node);
// True when the widget takes the touch; claim.pressed is filled in.
bool began(Node& widget, const Touch& touch, TouchClaim& claim);
void moved(TouchClaim& claim, const Touch& touch);
void ended(const TouchClaim& claim, const Touch& touch);
void cancelled(const TouchClaim& claim);

}  // namespace engine::widget_touch
