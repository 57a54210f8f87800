// Marks a canvas whose graphics the pointer can hit; graphics under no ray caster are seen, never touched.
// A component beside a Canvas, no fields.
#pragma once

#include "engine/Component.h"

namespace Engine {

class GraphicRaycaster final : public Component {
public:
    std::string_view TypeName() const override { return "GraphicRaycaster"; }
};

}  // namespace Engine
