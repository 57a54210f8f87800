// How a root canvas maps its authored reference resolution onto the screen: one scale for both axes, taken
// from the width, the height or between them by the match value. A component beside a root Canvas.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {

class TypeRegistry;

class CanvasScaler final : public Component {
public:
    Vec2 ReferenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(Vec2 resolution) { m_ReferenceResolution = resolution; }
    // 0 matches the width, 1 the height; between them the scales blend logarithmically.
    float MatchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) { m_MatchWidthOrHeight = Clamp01(match); }

    // Screen pixels per canvas unit on a screen of `screenSize` pixels.
    float ScaleFactor(Vec2 screenSize) const;

    std::string_view TypeName() const override { return "CanvasScaler"; }

private:
    friend void RegisterUIComponents(TypeRegistry& types);

    Vec2 m_ReferenceResolution{1080, 1920};
    float m_MatchWidthOrHeight = 0;
};

}  // namespace Engine
