// An invisible area that catches taps: a graphic that draws nothing yet is hit like any other.
// A component of form objects, no fields of its own.
#pragma once

#include "engine/ui/Graphic.h"

namespace GameMain {

class RaycastGraphic final : public Engine::Graphic {
public:
    RaycastGraphic() : Graphic(true) {}

    void Draw(Engine::UIDrawContext&, const Engine::UIFrame&, float, Engine::DrawOrder) override {}

    std::string_view TypeName() const override { return "RaycastGraphic"; }
};

}  // namespace GameMain
