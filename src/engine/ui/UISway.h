// Sways a UI element to and fro about where it was put, for ever: a cloud drifting over the sky. The
// element moves by m_Offset layout units each way along a sine, once there and back every m_Period seconds
// of real time, starting m_Phase of the way into its cycle. A component beside the element's
// RectTransform; switched off, the element goes back to where it was put.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {

class TypeRegistry;

class UISway final : public Component {
public:
    std::string_view TypeName() const override { return "UISway"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    friend void RegisterUIComponents(TypeRegistry& types);

    void Place();

    Vec2 m_Offset;
    float m_Period = 10;
    float m_Phase = 0;

    Vec2 m_Home;
    float m_Time = 0;
};

}  // namespace Engine
