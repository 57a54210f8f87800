#include "engine/ui/UISway.h"

#include <cmath>
#include <numbers>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void UISway::OnEnable() {
    if (const RectTransform* rect = GetComponent<RectTransform>()) m_Home = rect->AnchoredPosition();
    m_Time = m_Phase * m_Period;
    Place();
}

void UISway::OnDisable() {
    if (RectTransform* rect = GetComponent<RectTransform>()) rect->SetAnchoredPosition(m_Home);
}

void UISway::OnUpdate() {
    // Real time wraps at the period, so a menu left open for days sways as smoothly as at first.
    m_Time = m_Period > 0 ? std::fmod(m_Time + GetTime().UnscaledDeltaTime, m_Period) : 0;
    Place();
}

void UISway::Place() {
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect || m_Period <= 0) return;
    const float swing = std::sin(2 * std::numbers::pi_v<float> * m_Time / m_Period);
    rect->SetAnchoredPosition(m_Home + m_Offset * swing);
}

}  // namespace Engine
