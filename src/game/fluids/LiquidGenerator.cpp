/*
 * Fills an area with molecules when the component is created. GenerateFluid makes one copy at the
 * local origin, measures its circle, lets PlanFill turn the size into rows and columns, and then
 * places the remaining copies. The measured copy doubles as the molecule at row 0, column 0.
 */
#include "game/fluids/LiquidGenerator.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/physics/CircleCollider.h"
#include "framework/scene/SceneManager.h"
#include "game/shell/GameEntry.h"

namespace GameMain {

namespace {

// Halves go to the even integer.
int RoundHalfEven(float value) {
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4, where std::round would give 3 and
    // 4.
    return static_cast<int>(std::nearbyint(value));
}

float DiameterOf(const Engine::SceneObject& molecule) {
    const auto* circle = molecule.GetComponent<Engine::CircleCollider>();
    return circle ? 2 * circle->Radius() * molecule.GetTransform().LocalScale().x : 0;
}

}  // namespace

Engine::Vec2 LiquidGenerator::Layout::Position(int row, int column) const {
    const float shift = row % 2 == 1 ? 0.5f * Diameter : 0;
    // With a diameter of 0.5, row 1, column 2 lies at x = 0.25 + 1.0 = 1.25 and y = 0.8 * 0.5 =
    // 0.4.
    return {shift + static_cast<float>(column) * Diameter, static_cast<float>(row) * 0.8f * Diameter};
}

LiquidGenerator::Layout LiquidGenerator::PlanFill(float width, float height, float diameter) {
    // Written as a negation so that NaN is refused along with zero and negative diameters.
    if (!(diameter > 0)) return {};
    // A side of 5 with a diameter of 0.3 gives 16.67, so 17 molecules; a negative side gives 0.
    return {std::max(0, RoundHalfEven(height / diameter)), std::max(0, RoundHalfEven(width / diameter)),
            diameter};
}

void LiquidGenerator::OnCreate() {
    GenerateFluid();
}

Engine::SceneObject* LiquidGenerator::Copy(Engine::Vec2 local) {
    Framework::SceneManager* scenes = GameEntry::Scene();
    if (!scenes) return nullptr;
    const Engine::Transform& source = GetTransform();
    return scenes->Instantiate(m_TemplateElement, &GetTransform(),
                               source.TransformPoint(Engine::Vec3(local, 0)), source.Rotation());
}

void LiquidGenerator::GenerateFluid() {
    if (m_TemplateElement.empty()) return;
    Engine::SceneObject* first = Copy({});
    if (!first) return;
    const Layout layout = PlanFill(m_Width, m_Height, DiameterOf(*first));
    if (layout.Diameter <= 0)
        Engine::Log::Error("LiquidGenerator '{0}': the template '{1}' has no circle to size the molecules by.",
                           Owner().Name(), m_TemplateElement);
    // Reached without a circle, which is logged above, and also when the area is too small for one
    // molecule, which is not logged.
    if (layout.Rows == 0 || layout.Columns == 0) {
        first->SetActive(false);
        GetWorld().Destroy(*first);
        return;
    }
    for (int row = 0; row < layout.Rows; ++row)
        for (int column = 0; column < layout.Columns; ++column)
            if (row != 0 || column != 0) Copy(layout.Position(row, column));
}

}  // namespace GameMain
