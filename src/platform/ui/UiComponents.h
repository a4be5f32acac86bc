#pragma once

namespace stage {

// Makes the UI components known to scene and template files by their type names: Canvas,
// CanvasScaler, GraphicRaycaster, RectTransform, RectMask2D, Image, Text, Button, InputField,
// ScrollRect, EventSystem, ClickCounter; and puts the canvases into every frame (drawing and
// layout).
void RegisterUiComponents();

}  // namespace stage
