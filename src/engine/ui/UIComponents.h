// Registration of the UI toolkit's component types for form and template files: "RectTransform",
// "Canvas", "CanvasScaler", "CanvasGroup", "GraphicRaycaster", "RectMask", "Image", "Text", "Button" and
// "ScrollList", each with its authored m_ fields.
#pragma once

namespace Engine {

class TypeRegistry;

void RegisterUIComponents(TypeRegistry& types);

}  // namespace Engine
