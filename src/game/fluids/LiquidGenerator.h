// A fluid source: when it is created it fills an m_Width x m_Height area of its own local plane with
// copies of a molecule template, in rows 0.8 diameters apart, every other row shifted by a radius. The
// copies are its children from then on. A plain scene component, owned by its SceneObject.
#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {
class SceneObject;
}

namespace GameMain {

class LiquidGenerator final : public Engine::Component {
public:
    std::string_view TypeName() const override { return "LiquidGenerator"; }

    // Where each molecule of the fill goes, in the source's local units, for a molecule of diameter d.
    struct Layout {
        int Rows = 0;
        int Columns = 0;
        float Diameter = 0;
        Engine::Vec2 Position(int row, int column) const;
    };
    static Layout PlanFill(float width, float height, float diameter);

    // Fills the area once; called when the source is created (nothing without a template). The first copy
    // gives the diameter (its circle's radius times its local x scale); with no rows it goes again.
    void GenerateFluid();

    // Authored.
    float m_Width = 5;
    float m_Height = 5;
    std::string m_TemplateElement;  // the molecule's template, "ElementTemplates/Water"

protected:
    void OnCreate() override;

private:
    Engine::SceneObject* Copy(Engine::Vec2 local);
};

}  // namespace GameMain
